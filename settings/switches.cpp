// The switches ENABLED and HIDEICON: on only for the exact text "TRUE" (or no key at all).
#include "app/globals.h"
#include "settings/settings.h"

WORD g_enabled = 1;
WORD g_hideIcon = 1;

static void ReadSwitch(LPCSTR key, WORD* flag) {
  char buffer[32];
  GetPrivateProfileString(SECTION_SETTINGS, key, "TRUE", buffer, sizeof(buffer), g_iniPath);
  if (lstrcmp(buffer, "TRUE") != 0) *flag = 0;
}

void ReadSwitches(void) {
  ReadSwitch(KEY_ENABLED, &g_enabled);
  ReadSwitch(KEY_HIDEICON, &g_hideIcon);
}

void WriteSwitch(LPCSTR key, WORD* flag, BOOL on) {
  WritePrivateProfileString(SECTION_SETTINGS, key, on ? "TRUE" : "FALSE", g_iniPath);
  *flag = on ? 1 : 0;
}
