// AssignSelectedSound: the file picked in the sound file list becomes the selected event's
// sound at once, as a full path; "<none>" clears it.
#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/randomnames.h"
#include "events/randomdraw.h"
#include "resources/tinko.h"

void AssignSelectedSound(HWND hDlg, LPCSTR name) {
  char value[TEXTSIZE], key[TEXTSIZE];

  int random = RandomNameNumber(name);
  if (lstrcmp(name, NONE_ENTRY) == 0 || lstrcmp(name, NONE_ENTRY ".") == 0) {
    value[0] = 0;
  } else if (random) {
    StoredRandomName(random, value);  // as it is: a random name is no file to search for
  } else {
    lstrcpyn(value, name, TEXTSIZE);
    if (!QualifyPath(value)) return;
  }
  int index = (int)(short)SendDlgItemMessage(hDlg, IDC_EVENTLIST, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return;
  UINT id = EventKeyId(index);
  LoadString(g_hInstance, id, key, TEXTSIZE);
  WritePrivateProfileString(g_currentSection, key, value, g_iniPath);
  // The click caches follow at once, so the next click plays the new sound.
  if (id == IDS_MOUSECLICK) lstrcpy(g_mouseClickSound, value);
  if (id == IDS_KEYCLICK) lstrcpy(g_keyClickSound, value);
}
