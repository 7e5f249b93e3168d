// The help engine.
#pragma once
#include "wintypes.h"

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_KEY 0x0101
BOOL WINAPI WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
