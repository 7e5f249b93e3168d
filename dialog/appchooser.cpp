// ChooseApplication and the "Application..." button around it.
#include "dialog/appchooser.h"

#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/maindlg.h"

// A filter pattern the user types is kept here and offered again for the rest of the run.
static char s_customFilter[128];

void ChooseApplication(HWND hwndOwner, LPSTR path, LPCSTR title) {
  char filter[64];
  char file[TEXTSIZE];
  OPENFILENAME ofn;

  // "Program Files", its patterns, and the empty text that ends the list.
  lstrcpy(filter, "Program Files");
  int patterns = lstrlen(filter) + 1;
  lstrcpy(filter + patterns, "*.EXE;*.COM;*.BAT;*.PIF");
  filter[patterns + lstrlen(filter + patterns) + 1] = '\0';
  file[0] = '\0';

  ofn.lStructSize = sizeof(OPENFILENAME);
  ofn.hwndOwner = hwndOwner;
  ofn.hInstance = 0;
  ofn.lpstrFilter = filter;
  ofn.lpstrCustomFilter = s_customFilter;
  ofn.nMaxCustFilter = sizeof(s_customFilter);
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof(file);
  ofn.lpstrFileTitle = NULL;
  ofn.nMaxFileTitle = 0;
  ofn.lpstrInitialDir = NULL;  // the current directory: the one the sound file list shows
  ofn.lpstrTitle = title;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  ofn.nFileOffset = 0;
  ofn.nFileExtension = 0;
  ofn.lpstrDefExt = NULL;
  ofn.lCustData = 0;
  ofn.lpfnHook = NULL;
  ofn.lpTemplateName = NULL;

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
