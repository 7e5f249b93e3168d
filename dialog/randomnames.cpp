#include "dialog/randomnames.h"

#include "app/globals.h"
#include "events/randomdraw.h"
#include "settings/settings.h"

void StoredRandomName(int n, LPSTR value) { wsprintf(value, "<random%d>", n); }

void OfferRandomName(HWND list, int n) {
  char name[16];
  StoredRandomName(n, name);
  // No other entry begins with "<randomN>", so the prefix search finds only this one.
  if (SendMessage(list, LB_FINDSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)name) == LB_ERR)
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)name);
}

void AddRandomNames(HWND list) {
  char dir[TEXTSIZE];
  for (int n = 1; n <= 4; ++n)
    if (GetRandomDirectory(n, dir)) OfferRandomName(list, n);
}

WORD SelectRandomName(HWND list, LPCSTR value) {
  char name[16];
  int n = RandomNameNumber(value);
  if (n == 0) return 0;
  StoredRandomName(n, name);
  if (SendMessage(list, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)name) == LB_ERR)
    SendMessage(list, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR) "<none>");
  return 1;
}
