// Activation inside USER.
#pragma once
#include "user/window.h"

namespace win16::user {

// Makes the top-level window of `hwnd` the active window (0: none); `how` is WM_ACTIVATE's
// wParam (WA_ACTIVE, WA_CLICKACTIVE). Returns the previously active window.
HWND ActivateWindow(HWND hwnd, WPARAM how);
// The host gave (or took) the keyboard focus to a top-level window.
void HostActivated(HWND top, bool active);

}  // namespace win16::user
