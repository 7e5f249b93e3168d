// The default assignments, written at every start for the keys that are missing.
#include "app/globals.h"
#include "settings/settings.h"

typedef struct tagDEFAULTSOUND {
  LPCSTR section;
  LPCSTR key;
  LPCSTR fileName;
} DEFAULTSOUND;

static const DEFAULTSOUND s_defaults[] = {
    {SECTION_APPS, "AppOpen", "TONE01.WAV"},
    {SECTION_APPS, "AppClose", "TONE02.WAV"},
    {SECTION_APPS, "AppMaximize", "TONE03.WAV"},
    {SECTION_APPS, "AppMinimize", "TONE04.WAV"},
    {SECTION_APPS, "AppRestore", "TONE05.WAV"},
    {SECTION_APPS, "AppUnZoom", "TONE06.WAV"},
    {SECTION_APPS, "AppMoveSize", "TONE07.WAV"},
    {SECTION_SYSTEM, "SystemStart", "TONE01.WAV"},
    {SECTION_SYSTEM, "SystemExit", "TONE08.WAV"},
    {SECTION_SYSTEM, "GPFault", "TONE09.WAV"},
    {SECTION_SYSTEM, "IconHand", "TONE10.WAV"},
    {SECTION_SYSTEM, "IconQuestion", "TONE11.WAV"},
    {SECTION_SYSTEM, "IconExclamation", "TONE03.WAV"},
    {SECTION_SYSTEM, "IconAsterisk", "TONE12.WAV"},
    {SECTION_SYSTEM, "MouseClick", "<none>"},
    {SECTION_SYSTEM, "KeyClick", "<none>"},
};

// A present key, also an empty one, is the user's and is never touched.
void InstallDefaultSounds(void) {
  for (UINT i = 0; i < WIN16_COUNT(s_defaults); ++i)
    if (!KeyExists(s_defaults[i].section, s_defaults[i].key))
      WriteDefaultSound(s_defaults[i].section, s_defaults[i].key, s_defaults[i].fileName);

  g_iconHand = LoadIcon(NULL, IDI_HAND);
  g_iconQuestion = LoadIcon(NULL, IDI_QUESTION);
  g_iconExclamation = LoadIcon(NULL, IDI_EXCLAMATION);
  g_iconAsterisk = LoadIcon(NULL, IDI_ASTERISK);
}
