// UpdateControlStates: Test only for a playable selection; the lists and their labels only
// while anything can play at all.
#include "app/globals.h"
#include "dialog/browser.h"
#include "resources/tinko.h"

static BOOL AnyPlayback(void) { return g_waveDevices || g_midiDevices || g_aviAvailable; }

void UpdateControlStates(HWND hDlg) {
  char name[TEXTSIZE];
  BOOL place = FALSE, selected = FALSE;
  static const int lists[] = {IDC_EVENTLIST, IDC_FILELIST, IDC_EVENTLABEL, IDC_FILESLABEL};

  name[0] = 0;
  if (SendDlgItemMessage(hDlg, IDC_FILELIST, LB_GETCURSEL, 0, 0) != LB_ERR) {
    selected = TRUE;
    place = DlgDirSelect(hDlg, name, IDC_FILELIST);
    int length = lstrlen(name);
    if (length > 0 && name[length - 1] == '.') name[length - 1] = 0;
  }
  EnableWindow(GetDlgItem(hDlg, IDC_TEST),
               AnyPlayback() && selected && !place && name[0] && lstrcmp(name, NONE_ENTRY) != 0);
  for (int id : lists) EnableWindow(GetDlgItem(hDlg, id), AnyPlayback());
}
