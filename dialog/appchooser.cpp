// ChooseApplication and the "Application..." button around it.
#include "dialog/appchooser.h"

#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/maindlg.h"
#include "dialog/openfile.h"

// A filter pattern the user types is kept here and offered again for the rest of the run.
static char s_customFilter[128];

void ChooseApplication(HWND hwndOwner, LPSTR path, LPCSTR title) {
  char filter[64];
  char file[TEXTSIZE];
  OPENFILENAME ofn;

  PrepareOpenFile(&ofn, hwndOwner, filter, "Program Files", "*.EXE;*.COM;*.BAT;*.PIF", file,
                  sizeof(file));
  ofn.lpstrCustomFilter = s_customFilter;
  ofn.nMaxCustFilter = sizeof(s_customFilter);
  // No initial directory: the current one, which the sound file list shows.
  ofn.lpstrTitle = title;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

  if (!GetOpenFileName(&ofn)) {
    CommDlgExtendedError();
    path[0] = '\0';
    return;
  }
  lstrcpy(path, file);
}

void ChooseProgramView(HWND hDlg) {
  char saved[TEXTSIZE];
  char path[TEXTSIZE];
  // The dialog moves the current directory while the user browses; the sound file list
  // relies on it being the directory it shows.
  BOOL haveSaved = GetCurrentDir(saved) == 0;
  ChooseApplication(hDlg, path, "Choose Application");
  if (haveSaved) ChangeDir(saved);
  if (path[0] == '\0') return;
  SwitchView(hDlg, path);
}
