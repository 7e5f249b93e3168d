// The event messages from the hook library to Tinko's main window. Both sides use exactly
// these numbers.
#pragma once
#include <windows.h>

#define WM_HOOK_CREATE (WM_USER + 100)    // posted; wParam: the new window
#define WM_HOOK_DESTROY (WM_USER + 101)   // sent; wParam: the window being destroyed
#define WM_HOOK_MAXIMIZE (WM_USER + 102)  // posted; wParam: the window
#define WM_HOOK_MINIMIZE (WM_USER + 103)  // posted; wParam: the window
#define WM_HOOK_RESTORE (WM_USER + 104)   // posted; wParam: the window, lParam: was iconic
#define WM_HOOK_MOVESIZE (WM_USER + 105)  // posted; wParam: the window
#define WM_HOOK_KEY (WM_USER + 106)       // sent; wParam: the virtual key
#define WM_HOOK_MOUSE (WM_USER + 107)     // sent; wParam: the mouse message
#define WM_HOOK_FIRST WM_HOOK_CREATE
#define WM_HOOK_LAST WM_HOOK_MOUSE
