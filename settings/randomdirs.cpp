// The four random directories, kept in a section of their own: [random] Dir1 to Dir4.
#include "app/globals.h"
#include "settings/settings.h"

static void RandomKey(int n, LPSTR key) { wsprintf(key, "Dir%d", n); }

BOOL GetRandomDirectory(int n, LPSTR dir) {
  char key[8];
  dir[0] = '\0';
  if (n < 1 || n > 4) return FALSE;
  RandomKey(n, key);
  return GetPrivateProfileString(SECTION_RANDOM, key, "", dir, TEXTSIZE, g_iniPath) != 0;
}

void WriteRandomDirectory(int n, LPCSTR dir) {
  char key[8];
  if (n < 1 || n > 4) return;
  RandomKey(n, key);
  WritePrivateProfileString(SECTION_RANDOM, key, dir, g_iniPath);
}
