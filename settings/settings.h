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
#define SECTION_RANDOM "random"

void LocateSettingsFile(void);
BOOL KeyExists(LPCSTR section, LPCSTR key);
void WriteDefaultSound(LPCSTR section, LPCSTR key, LPCSTR fileName);
void InstallDefaultSounds(void);
void ReadSwitches(void);
void WriteSwitch(LPCSTR key, WORD* flag, BOOL on);
void ProbeAviSupport(void);
// Random directory n (1 to 4): key Dirn of [random], a full directory path. 1 when it is set.
BOOL GetRandomDirectory(int n, LPSTR dir);
void WriteRandomDirectory(int n, LPCSTR dir);
