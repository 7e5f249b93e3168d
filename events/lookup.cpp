// PlayEventSound: the program's section first (once it holds any key), then "appsounds", then
// "systemsounds"; a random name is replaced by a file drawn from its directory; the value's
// last three characters decide how it plays.
#include "events/lookup.h"

#include "app/globals.h"
#include "events/mediaplay.h"
#include "events/randomdraw.h"
#include "settings/settings.h"

// Shared by nested calls: a player takes what it needs before its wait loop runs.
char g_sectionName[TEXTSIZE];
char g_soundPath[TEXTSIZE];

static BOOL ReadAssignment(LPCSTR section, LPCSTR key) {
  return GetPrivateProfileString(section, key, "", g_soundPath, TEXTSIZE, g_iniPath) != 0;
}

static BOOL FindProgramSection(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  HINSTANCE instance = (HINSTANCE)GetWindowWord(hwnd, GWW_HINSTANCE);
  return GetModuleFileName(instance, g_sectionName, TEXTSIZE) != 0;
}

// Not tied to a dot: "<none>" gives "ne>", which names no kind.
static void TakeExtension(LPCSTR value, LPSTR ext) {
  int n = lstrlen(value);
  if (n <= 3)
    ext[0] = '\0';
  else
    lstrcpy(ext, value + n - 3);
}

WORD PlayEventSound(HWND hwnd, LPCSTR key, UINT flags) {
  char ext[4];
  BOOL found = FALSE;

  if (!g_enabled) return 0;

  if (FindProgramSection(hwnd) && lstrcmp(key, "SystemStart") != 0) {
    // A program section with any key replaces both fixed sections for this program.
    if (ReadAssignment(g_sectionName, NULL)) {
      if (!ReadAssignment(g_sectionName, key)) return 0;
      found = TRUE;
    }
  }
  if (!found) found = ReadAssignment(SECTION_APPS, key);
  if (!found) ReadAssignment(SECTION_SYSTEM, key);

  // A random name stands for a file drawn from its directory; nothing plays without one.
  int random = RandomNameNumber(g_soundPath);
  if (random && !DrawRandomFile(random, g_soundPath)) return 1;

  TakeExtension(g_soundPath, ext);
  if (lstrcmpi(ext, "WAV") == 0) {
    if (!sndPlaySound(g_soundPath, flags)) sndPlaySound(g_soundPath, SND_NOSTOP);
  } else if (lstrcmpi(ext, "MID") == 0) {
    if (g_midiDevices) PlayMidiFile(g_soundPath);
  } else if (lstrcmpi(ext, "AVI") == 0) {
    if (g_aviAvailable) PlayMciFile(g_soundPath);
  }
  return 1;
}
