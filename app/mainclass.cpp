// The main window class "TinkoClass"; registering it also writes the default assignments.
#include "app/app.h"
#include "app/globals.h"
#include "resources/tinko.h"
#include "settings/settings.h"

ATOM RegisterMainClass(HINSTANCE hInstance) {
  ATOM atom = 0;
  // Sized by the structure, not by the 26 bytes of the original 16-bit record.
  HLOCAL block = LocalAlloc(LMEM_ZEROINIT, sizeof(WNDCLASS));
  WNDCLASS* wc = block ? (WNDCLASS*)LocalLock(block) : NULL;
  if (wc) {
    wc->style = 0;
    wc->lpfnWndProc = TINKOWNDPROC;
    wc->cbClsExtra = 0;
    wc->cbWndExtra = 0;
    wc->hInstance = hInstance;
    wc->hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_TINKO));
    wc->hCursor = LoadCursor(NULL, IDC_ARROW);
    wc->hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc->lpszMenuName = NULL;
    wc->lpszClassName = TINKO_CLASS;
    atom = RegisterClass(wc);
    LocalUnlock(block);
  }
  if (block) LocalFree(block);
  InstallDefaultSounds();  // whether or not the class was registered
  return atom;
}
