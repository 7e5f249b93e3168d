// Calling the hook chains from inside USER (and from the desktop driver's foreign windows).
#pragma once
#include "win16/wintypes.h"

namespace win16::user {

// Calls the chain of `idHook` (WH_CBT, WH_KEYBOARD, WH_MOUSE...) with code, wParam, lParam and
// returns the first procedure's result; 0 when no hook is installed. For WH_CBT a non-zero
// result stops the operation.
LRESULT CallHook(int idHook, int code, WPARAM wParam, LPARAM lParam);
// Calls only this process's chain: for events that every hook-holding process hears itself
// (the desktop driver's), where a relay would deliver them twice.
LRESULT CallLocalHook(int idHook, int code, WPARAM wParam, LPARAM lParam);

}  // namespace win16::user
