// ShowAssignedSound: the sound file list moves to the selected event's assignment.
#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/randomnames.h"
#include "events/randomdraw.h"
#include "resources/tinko.h"

static void SelectNone(HWND hDlg) {
  SendDlgItemMessage(hDlg, IDC_FILELIST, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)NONE_ENTRY);
}

// The assigned file's own entry, not another one that merely begins with its name. When the
// file is not listed (its kind has no device), nothing is highlighted: the list must not go
// on showing, and Test playing, the file of the event shown before.
static void SelectFile(HWND hDlg, LPCSTR name) {
  char found[TEXTSIZE];
  HWND list = GetDlgItem(hDlg, IDC_FILELIST);
  int index = (int)(short)SendMessage(list, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)name);
  if (index != LB_ERR && SendMessage(list, LB_GETTEXTLEN, index, 0) < TEXTSIZE) {
    SendMessage(list, LB_GETTEXT, index, (LPARAM)found);
    if (lstrcmpi(found, name) == 0) return;
  }
  SendMessage(list, LB_SETCURSEL, (WPARAM)-1, 0);
}

void ShowAssignedSound(HWND hDlg, int index) {
  char path[TEXTSIZE], stored[TEXTSIZE];

  GetAssignedSound(hDlg, index, path);
  if (RandomNameNumber(path)) {
    // A random name is offered in every directory: the list stays where it is.
    char current[] = ".";
    FillSoundFileList(hDlg, current);
    SelectRandomName(GetDlgItem(hDlg, IDC_FILELIST), path);
  } else if (QualifyPath(path)) {
    // The directory part keeps its separator: /home/user/sounds/
    *FileNamePart(path) = 0;
    if (FillSoundFileList(hDlg, path)) {
      GetAssignedSound(hDlg, index, stored);
      SelectFile(hDlg, FileNamePart(stored));
    } else {
      SelectNone(hDlg);
    }
  } else {
    char current[] = ".";
    FillSoundFileList(hDlg, current);
    SelectNone(hDlg);
  }
  UpdateControlStates(hDlg);
}
