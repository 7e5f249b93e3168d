// The window station: one desktop for every platform process of a user. Each process claims a
// slot (the top bits of its handles, see kernel/handles.h) and answers requests about its
// windows on a Unix socket in a directory only its user can enter. USER forwards calls on
// another process's handles here; win16ctl speaks the same protocol.
#pragma once
#include <cstdint>
#include <string>

#include "win16/wintypes.h"

namespace win16::station {

// Claims a slot for this process (SetThisSlot) and starts answering requests. False when no
// station can be had (the process then runs on its own, in slot 1).
bool Start();
void Stop();

// USER operations that can be asked of another process's window.
enum class Op : uint8_t {
  IsWindow, IsWindowVisible, IsIconic, IsZoomed, BringWindowToTop, ShowWindow, SendMessage,
  PostMessage, GetWindowLong, GetWindowWord, GetWindow, GetParent, GetClassName, GetWindowText,
  GetModuleFileName,  // a = the instance handle (the window argument only routes the call)
  SetWindowPos,       // a = flags, b = MAKELONG(x, y), c = MAKELONG(cx, cy)
};

// Runs `op` on `hwnd` in the process that owns it (the slot in the handle) and returns its
// result; the text of GetClassName, GetWindowText and GetModuleFileName comes back in *text.
// *ok is false (and the result 0) when that process cannot be reached.
int32_t Call(HWND hwnd, Op op, int32_t a = 0, int32_t b = 0, int32_t c = 0,
             std::string* text = nullptr, bool* ok = nullptr);

// FindWindow across the station: a top-level window of another process of this class (and
// title, when not NULL), or 0.
HWND FindElsewhere(LPCSTR className, LPCSTR windowName);

}  // namespace win16::station
