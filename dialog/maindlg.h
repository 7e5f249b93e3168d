// The main dialog MAINDLG, Tinko's configuration face.
#pragma once
#include <windows.h>

// Exported to the platform as "DLGPROC" (that name is taken by the procedure type).
WIN16_EXPORT BOOL CALLBACK MainDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
