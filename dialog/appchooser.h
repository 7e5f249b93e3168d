// The application chooser: a program's view, picked with the open-file dialog.
#pragma once
#include <windows.h>

// Puts the full path of the program the user chooses into `path` (256 characters), or an
// empty text when the user cancels.
void ChooseApplication(HWND hwndOwner, LPSTR path, LPCSTR title);
// The main dialog's command 206: the choice, with the current directory put back after it,
// and the view switch to the chosen program.
void ChooseProgramView(HWND hDlg);
