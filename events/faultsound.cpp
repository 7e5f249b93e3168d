// The fault callback only adds a sound: returning passes the fault on to the next handler.
#include "events/faultsound.h"

#include "app/globals.h"
#include "events/lookup.h"

WORD g_faultBusy;

// A fault raised while one is being handled passes on without a second sound.
void OnFault(WORD interruptNumber) {
  if (g_faultBusy) return;
  g_faultBusy = 1;
  if (interruptNumber == INT_GPFAULT) PlayEventSound(g_hwndMain, "GPFault", SND_ASYNC | SND_NOSTOP);
  g_faultBusy = 0;
}

void CALLBACK DONTBELOOKINGHEREFORCLUES(WORD interruptNumber) { OnFault(interruptNumber); }
