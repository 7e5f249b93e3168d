// Where tinko.ini lives, and the presence test and default writer for its keys.
#include "app/globals.h"
#include "settings/settings.h"

char g_iniPath[TEXTSIZE];

void LocateSettingsFile(void) {
  OFSTRUCT of;
  if (OpenFile(INI_NAME, &of, OF_EXIST | OF_SHARE_DENY_NONE) != HFILE_ERROR)
    lstrcpy(g_iniPath, of.szPathName);
  else
    lstrcpy(g_iniPath, INI_NAME);  // the profile calls put it in the Windows directory
}

// A value can be empty, so absence is told by a default byte no value starts with in practice.
BOOL KeyExists(LPCSTR section, LPCSTR key) {
  char buffer[2];
  GetPrivateProfileString(section, key, "\xFF", buffer, sizeof(buffer), g_iniPath);
  return (BYTE)buffer[0] != 0xFF;
}

void WriteDefaultSound(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  OFSTRUCT of;
  if (OpenFile(fileName, &of, OF_EXIST | OF_SHARE_DENY_NONE) != HFILE_ERROR)
    WritePrivateProfileString(section, key, of.szPathName, g_iniPath);
  else
    WritePrivateProfileString(section, key, fileName, g_iniPath);
}
