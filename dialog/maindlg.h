// The main dialog MAINDLG, Tinko's configuration face.
#pragma once
#include <windows.h>

// Posted by the dialog to itself after each paint: the frames go on top of what was painted.
#define WM_DRAWFRAMES (WM_USER + 100)

// Exported to the platform as "DLGPROC" (that name is taken by the procedure type).
WIN16_EXPORT BOOL CALLBACK MainDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The view switch: the dialog edits `section` from now on ("systemsounds", "appsounds" or a
// program's full path).
void SwitchView(HWND hDlg, LPCSTR section);
