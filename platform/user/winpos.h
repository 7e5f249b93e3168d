// Positions, sizes, visibility and activation inside USER.
#pragma once
#include "user/window.h"

namespace win16::user {

// Moves and sizes `w` to `rect` (parent client coordinates): WM_NCCALCSIZE gives the client
// area; the surface and host window follow. Returns true when anything changed.
bool ApplyWindowRect(Window& w, const RECT& rect);
// The top-level surface of `w` matches its window size; the host window its geometry.
void SyncHost(Window& w);
// Shows or hides the host window of a top-level window.
void ShowHost(Window& w, bool visible, bool activate);
void DestroyHost(Window& w);
// Picks another top-level window to activate when `leaving` hides, minimizes or goes away.
void ActivateOtherThan(HWND leaving);
// Focus, activation and capture when `hwnd` (and its descendants) is destroyed.
void ForgetFocus(HWND hwnd);

}  // namespace win16::user
