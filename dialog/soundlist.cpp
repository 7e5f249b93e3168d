// FillSoundFileList: the sound file list moves to a directory, which becomes the program's
// current directory, listing its drives, sub-directories, playable files and "<none>".
#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/randomnames.h"
#include "resources/tinko.h"

// C:/SOUNDS/ and C:/SOUNDS name one directory; C:/ and / stay the roots they are.
static void DropTrailingSeparator(LPSTR directory) {
  int length = lstrlen(directory);
  if (length < 2 || directory[length - 1] != '/') return;
  if (directory[length - 2] == ':') return;
  directory[length - 1] = 0;
}

static void AddFiles(HWND list, LPCSTR pattern) {
  SendMessage(list, LB_DIR, DDL_READWRITE, (LPARAM)pattern);
}

WORD FillSoundFileList(HWND hDlg, LPSTR directory) {
  char saved[TEXTSIZE], now[TEXTSIZE];
  HWND list = GetDlgItem(hDlg, IDC_FILELIST);

  DropTrailingSeparator(directory);
  GetCurrentDir(saved);
  if (ChangeDir(directory) != 0 || GetCurrentDir(now) != 0) {
    ChangeDir(saved);
    return 0;
  }
  // Letter case tells directories apart on this system: the same directory is the same text.
  if (SendMessage(list, LB_GETCOUNT, 0, 0) > 0 && lstrcmp(now, saved) == 0) return 1;

  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  char everything[] = "*.*";
  DlgDirList(hDlg, everything, IDC_FILELIST, IDC_PATHLABEL,
             DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY);
  if (g_waveDevices) AddFiles(list, "*.wav");
  if (g_midiDevices) {
    AddFiles(list, "*.MID");
    AddFiles(list, "*.RMF");
  }
  if (g_aviAvailable) AddFiles(list, "*.AVI");
  SendMessage(list, LB_ADDSTRING, 0, (LPARAM)NONE_ENTRY);
  AddRandomNames(list);
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  return 1;
}
