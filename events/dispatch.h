// The main window's handling of the event messages: which window events sound, and the click
// sounds from their caches.
#pragma once
#include <windows.h>

void DispatchEventMessage(UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsApplicationWindow(HWND hwnd);
HICON GetMessageBoxIcon(HWND hwnd);
