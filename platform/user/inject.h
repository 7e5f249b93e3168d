// Entry points into USER's input path for synthetic input (win16ctl, tests). Injected input
// takes exactly the road of real input: hooks, hit testing, messages to the queue.
#pragma once
#include "win16/wintypes.h"

namespace win16::user {

// Screen coordinates; button 1 left, 2 middle, 3 right.
void InjectMouseMove(int x, int y);
void InjectMouseButton(int x, int y, int button, bool down);
// The pointer moves to the point and the left button is pressed and released `clicks` times. A
// script's click stands alone, as a user's after a pause: it never completes a double click
// begun by an earlier one.
void InjectClicks(int x, int y, int clicks);
// Wheel notches at a screen point: positive away from the user.
void InjectWheel(int x, int y, int delta);
// A virtual key going down or up (repeat: an auto-repeat of a held key).
void InjectKey(UINT vk, bool down, bool repeat = false);
// Text typed: each character as key down, WM_CHAR, key up.
void InjectText(LPCSTR text);

// Saves the window (a top-level window, with its frame) as a PNG file.
bool SaveWindowPng(HWND hwnd, const char* path);

}  // namespace win16::user
