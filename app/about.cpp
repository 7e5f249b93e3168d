// The About box: title, version, icon and the makers' lines, with the embedded sound, which
// plays to its end before the box shows.
#include "app/app.h"
#include "app/globals.h"

BOOL PlayResourceWave(LPCSTR name) {
  BOOL played = FALSE;
  HRSRC found = FindResource(g_hInstance, name, "WAVE");
  if (!found) return FALSE;
  HGLOBAL loaded = LoadResource(g_hInstance, found);
  if (!loaded) return FALSE;
  LPCSTR image = (LPCSTR)LockResource(loaded);
  if (image) {
    played = sndPlaySound(image, SND_MEMORY | SND_NODEFAULT);
    GlobalUnlock(loaded);
  }
  FreeResource(loaded);
  return played;
}

BOOL CALLBACK ABOUTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: PlayResourceWave("TinkoSound"); return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(hDlg, TRUE);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}
