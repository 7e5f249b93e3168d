// Window class lookup inside USER.
#pragma once
#include "user/window.h"

namespace win16::user {

// The class `name` (a string or an atom) as seen from `instance`: the instance's own class
// first, then a global one. nullptr when none.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);
// Starts USER once, before the first window or class lookup: the system control classes
// and the session-end handler.
void EnsureSystemClasses();

}  // namespace win16::user
