// The settings file tinko.ini: its location, the default assignments, the switches and the
// probe of system.ini for video support.
#pragma once
#include <windows.h>

#define INI_NAME "tinko.ini"
#define SECTION_SYSTEM "systemsounds"
#define SECTION_APPS "appsounds"
#define SECTION_SETTINGS "Settings"
#define KEY_ENABLED "ENABLED"
#define KEY_HIDEICON "HIDEICON"

void LocateSettingsFile(void);
BOOL KeyExists(LPCSTR section, LPCSTR key);
void WriteDefaultSound(LPCSTR section, LPCSTR key, LPCSTR fileName);
void InstallDefaultSounds(void);
void ReadSwitches(void);
void WriteSwitch(LPCSTR key, WORD* flag, BOOL on);
void ProbeAviSupport(void);
