// The sound lookup: one event key, for one window, to one sound.
#pragma once
#include <windows.h>

WORD PlayEventSound(HWND hwnd, LPCSTR key, UINT flags);
