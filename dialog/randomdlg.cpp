// WHICHPROC, MYFILEHOOKPROC and the Random... button.
#include "dialog/randomdlg.h"

#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/openfile.h"
#include "dialog/randomnames.h"
#include "resources/tinko.h"
#include "settings/settings.h"

static const int s_radioIds[4] = {IDC_RANDOM1, IDC_RANDOM2, IDC_RANDOM3, IDC_RANDOM4};

// The four buttons are one choice, although the template puts them in two groups.
static void ChooseRadio(HWND hDlg, int id) {
  for (int i = 0; i < 4; ++i) CheckDlgButton(hDlg, s_radioIds[i], s_radioIds[i] == id);
}

static int ChosenNumber(HWND hDlg) {
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(hDlg, s_radioIds[i])) return i + 1;
  return 1;
}

BOOL CALLBACK WHICHPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: ChooseRadio(hDlg, IDC_RANDOM1); return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IDC_RANDOM1:
        case IDC_RANDOM2:
        case IDC_RANDOM3:
        case IDC_RANDOM4: ChooseRadio(hDlg, wParam); return TRUE;
        case IDOK: EndDialog(hDlg, ChosenNumber(hDlg)); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

static void SelectFirstFile(HWND hDlg) {
  HWND files = GetDlgItem(hDlg, lst1);
  if (SendMessage(files, LB_GETCOUNT, 0, 0) != 0) {
    SendMessage(files, LB_SETCURSEL, 0, 0);
    SendMessage(hDlg, WM_COMMAND, lst1, MAKELPARAM(files, LBN_SELCHANGE));
  } else {
    SetDlgItemText(hDlg, edt1, "No Wave, MIDI, or AVI files found in this directory.");
  }
}

// Keeps the hidden file-name field at the first file of the listed directory. Each message
// goes on to the open-file dialog's own handling: this procedure returns 0 for all of them.
UINT CALLBACK MYFILEHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetDlgItemText(hDlg, IDC_RANDOMINSTRUCTION,
                   "Highlight the drive and directory from which to randomly select files.");
    PostMessage(hDlg, WM_COMMAND, ID_SELECTFIRSTFILE, 0);
  } else if (message == WM_COMMAND) {
    if (wParam == IDOK || wParam == lst2 || wParam == cmb2)
      PostMessage(hDlg, WM_COMMAND, ID_SELECTFIRSTFILE, 0);
    else if (wParam == ID_SELECTFIRSTFILE)
      SelectFirstFile(hDlg);
  }
  return 0;
}

// The directory part of the path the open-file dialog returned.
static void TakeDirectory(LPSTR path, UINT fileOffset) {
  if (fileOffset > 1)
    path[fileOffset - 1] = '\0';  // the separator before the name
  else
    path[fileOffset] = '\0';  // a file in the root keeps "/"
}

static BOOL ChooseDirectory(HWND hDlg, int n, LPSTR dir) {
  char filter[64];
  char initial[TEXTSIZE];
  OPENFILENAME ofn;

  PrepareOpenFile(&ofn, hDlg, filter, "Sound Files", "*.WAV;*.MID;*.AVI", dir, TEXTSIZE);
  FARPROC hook = MakeProcInstance((FARPROC)MYFILEHOOKPROC, g_hInstance);
  ofn.hInstance = g_hInstance;
  // The directory set before, else the one the sound file list shows.
  if (GetRandomDirectory(n, initial)) ofn.lpstrInitialDir = initial;
  // The title is the template's, "Set Directory for Random Files". Not OFN_FILEMUSTEXIST: OK
  // in a directory without a playable file still chooses it, with the no-files message in
  // place of a name.
  ofn.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  ofn.lpfnHook = (LPOFNHOOKPROC)hook;
  ofn.lpTemplateName = "RANDOMDLG";

  BOOL chosen = GetOpenFileName(&ofn);
  FreeProcInstance(hook);
  if (!chosen) {
    CommDlgExtendedError();
    return FALSE;
  }
  TakeDirectory(dir, ofn.nFileOffset);
  return TRUE;
}

int SetUpRandomDirectory(HWND hDlg) {
  char saved[TEXTSIZE];
  char dir[TEXTSIZE];
  FARPROC which = MakeProcInstance((FARPROC)WHICHPROC, g_hInstance);
  int n = DialogBox(g_hInstance, "WHICH", hDlg, (DLGPROC)which);
  FreeProcInstance(which);
  if (n < 1 || n > 4) return 0;

  BOOL haveSaved = GetCurrentDir(saved) == 0;
  BOOL chosen = ChooseDirectory(hDlg, n, dir);
  if (haveSaved) ChangeDir(saved);
  if (!chosen) return 0;
  WriteRandomDirectory(n, dir);
  OfferRandomName(GetDlgItem(hDlg, IDC_FILELIST), n);
  return n;
}
