// ShutdownSounds: may run more than once (session end, a close during a clip, the end of
// WinMain); every step but SystemExit leaves nothing for a later run.
#include "app/app.h"
#include "app/globals.h"
#include "app/hookimports.h"
#include "dialog/chisel.h"
#include "events/lookup.h"

WORD g_faultRegistered;
FARPROC g_faultProcInstance;

void ShutdownSounds(void) {
  STOPHOOK();
  PlayEventSound(g_hwndMain, "SystemExit", SND_SYNC | SND_NODEFAULT | SND_NOSTOP);
  DeleteChiselObjects();
  if (g_faultRegistered) {
    InterruptUnRegister(NULL);
    FreeProcInstance(g_faultProcInstance);
    g_faultProcInstance = NULL;
    g_faultRegistered = 0;
  }
  if (g_helpUsed) {
    WinHelp(g_hwndMain, "TINKO.HLP", HELP_QUIT, 0);
    g_helpUsed = 0;
  }
}
