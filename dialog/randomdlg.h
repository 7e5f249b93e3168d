// The random-directory setup: which of the four random directories to set (WHICH), then the
// directory, chosen with the open-file dialog on the template RANDOMDLG.
#pragma once
#include <windows.h>

WIN16_EXPORT BOOL CALLBACK WHICHPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
WIN16_EXPORT UINT CALLBACK MYFILEHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The main dialog's command 214 ("Random..."). Returns the number of the random directory
// set, 0 when the user cancelled; the current directory is put back in every case.
int SetUpRandomDirectory(HWND hDlg);
