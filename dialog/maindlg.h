// The main dialog MAINDLG, Tinko's configuration face.
#pragma once
#include <windows.h>

// Exported to the platform as "DLGPROC" (that name is taken by the procedure type).
WIN16_EXPORT BOOL CALLBACK MainDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The view switch: the dialog edits `section` from now on ("systemsounds", "appsounds" or a
// program's full path).
void SwitchView(HWND hDlg, LPCSTR section);
