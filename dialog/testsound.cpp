// TestSelectedSound: the highlighted file plays as what its extension names, with the
// hourglass showing meanwhile. RMF files have no player.
#include "app/globals.h"
#include "dialog/browser.h"
#include "events/mediaplay.h"
#include "events/randomdraw.h"
#include "resources/tinko.h"

void TestSelectedSound(HWND hDlg) {
  // A name of any length the list offers: 255 characters, where Windows 3.1 needed 127.
  char name[TEXTSIZE];
  char extension[4];

  name[0] = 0;
  DlgDirSelect(hDlg, name, IDC_FILELIST);
  // A random name plays a file drawn from its directory, as an event would.
  int random = RandomNameNumber(name);
  if (random && !DrawRandomFile(random, name)) name[0] = 0;
  int length = lstrlen(name);
  lstrcpy(extension, length > 3 ? name + length - 3 : "");

  HCURSOR previous = SetCursor(LoadCursor(NULL, IDC_WAIT));
  if (lstrcmpi(extension, "WAV") == 0 && g_waveDevices) {
    StopMciPlayback();
    if (!sndPlaySound(name, SND_ASYNC)) sndPlaySound(name, SND_SYNC);
  } else if (lstrcmpi(extension, "MID") == 0 && g_midiDevices) {
    PlayMidiFile(name);
  } else if (lstrcmpi(extension, "AVI") == 0 && g_aviAvailable) {
    PlayMciFile(name);
  }
  SetCursor(previous);
}
