// DispatchEventMessage: window events become event keys for the sound lookup; key presses and
// mouse clicks play from caches filled from the settings file once.
#include "events/dispatch.h"

#include "app/globals.h"
#include "events/eventmsg.h"
#include "events/lookup.h"
#include "events/randomdraw.h"
#include "settings/settings.h"

char g_mouseClickSound[TEXTSIZE];
char g_keyClickSound[TEXTSIZE];

// Windows of these modules belong to the system, not to an application.
static const char* const s_excludedModules[] = {"MMTASK.TSK", "MCIAVI.DRV", "OLESRVR.DLL"};

// File name and extension of a module path, the extension with its dot.
static LPCSTR ModuleFileName(LPCSTR path) {
  LPCSTR name = path;
  for (LPCSTR p = path; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
  return name;
}

static BOOL IsExcludedModule(LPCSTR name) {
  for (LPCSTR excluded : s_excludedModules)
    if (lstrcmpi(name, excluded) == 0) return TRUE;
  return FALSE;
}

BOOL IsApplicationWindow(HWND hwnd) {
  char path[TEXTSIZE];
  if (!IsWindow(hwnd)) return 0;
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  if ((style & WS_CHILD) || (style & WS_POPUP) || (style & WS_CAPTION) != WS_CAPTION) return 0;
  if (GetWindow(hwnd, GW_OWNER) != 0) return 0;
  // An unknown module leaves the name empty, which is no excluded module.
  path[0] = '\0';
  GetModuleFileName((HINSTANCE)GetWindowWord(hwnd, GWW_HINSTANCE), path, TEXTSIZE);
  return !IsExcludedModule(ModuleFileName(path));
}

HICON GetMessageBoxIcon(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  if (GetClassName(hwnd, g_sectionName, TEXTSIZE) == 0) return 0;
  if (lstrcmpi(g_sectionName, "Static") != 0) return 0;
  return (HICON)SendMessage(hwnd, STM_GETICON, 0, 0);
}

static LPCSTR CreatedWindowKey(HWND hwnd) {
  if (IsApplicationWindow(hwnd)) return "AppOpen";
  HICON icon = GetMessageBoxIcon(hwnd);
  if (!icon) return NULL;
  if (icon == g_iconHand) return "IconHand";
  if (icon == g_iconQuestion) return "IconQuestion";
  if (icon == g_iconExclamation) return "IconExclamation";
  if (icon == g_iconAsterisk) return "IconAsterisk";
  return NULL;
}

// ENABLED is not consulted here. A random name just read stays in the cache unplayed; from the
// next event on it goes to sndPlaySound as it is.
static void PlayClickSound(LPSTR cache, LPCSTR key) {
  if (cache[0] == '\0') {
    if (GetPrivateProfileString(SECTION_SYSTEM, key, "", cache, TEXTSIZE, g_iniPath) == 0) return;
    if (RandomNameNumber(cache)) return;
  }
  if (!sndPlaySound(cache, SND_ASYNC | SND_NODEFAULT)) sndPlaySound(cache, SND_NODEFAULT);
}

static LPCSTR WindowEventKey(UINT message, HWND hwnd, LPARAM lParam) {
  switch (message) {
    case WM_HOOK_CREATE: return CreatedWindowKey(hwnd);
    case WM_HOOK_DESTROY:
      return IsApplicationWindow(hwnd) && hwnd != g_hwndMain ? "AppClose" : NULL;
    case WM_HOOK_MAXIMIZE: return IsApplicationWindow(hwnd) ? "AppMaximize" : NULL;
    case WM_HOOK_MINIMIZE: return IsApplicationWindow(hwnd) ? "AppMinimize" : NULL;
    case WM_HOOK_RESTORE:
      if (!IsApplicationWindow(hwnd)) return NULL;
      return lParam != 0 ? "AppRestore" : "AppUnZoom";
    case WM_HOOK_MOVESIZE: return IsApplicationWindow(hwnd) ? "AppMoveSize" : NULL;
  }
  return NULL;
}

void DispatchEventMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  char key[64];
  key[0] = '\0';
  switch (message) {
    case WM_HOOK_KEY: PlayClickSound(g_keyClickSound, "KeyClick"); return;
    case WM_HOOK_MOUSE: PlayClickSound(g_mouseClickSound, "MouseClick"); return;
  }
  LPCSTR chosen = WindowEventKey(message, (HWND)wParam, lParam);
  if (!chosen) return;
  lstrcpy(key, chosen);
  PlayEventSound((HWND)wParam, key, SND_ASYNC | SND_NOSTOP);
}
