// The hook procedures run inside whichever program produced the event: each does one chain
// call, a few comparisons and at most one post or send. All decisions about sounds are TINKO's.
#include "hooklib/vornax.h"

#include "events/eventmsg.h"

HINSTANCE g_hLibInstance;
HHOOK g_hhookCbt;
HHOOK g_hhookKeyboard;
HHOOK g_hhookMouse;
HWND g_hwndNotify;

int FAR PASCAL LibMain(HINSTANCE hInstance, WORD dataSeg, WORD heapSize, LPSTR cmdLine) {
  g_hLibInstance = hInstance;
  return 1;
}

int FAR PASCAL WEP(int reason) { return 1; }

// No check for hooks already installed: one STARTHOOK per STOPHOOK.
void FAR PASCAL STARTHOOK(HWND hwnd) {
  g_hhookCbt = SetWindowsHookEx(WH_CBT, (HOOKPROC)GetProcAddress(g_hLibInstance, "SOUNDPROC"),
                                g_hLibInstance, NULL);
  g_hhookKeyboard = SetWindowsHookEx(
      WH_KEYBOARD, (HOOKPROC)GetProcAddress(g_hLibInstance, "KBPROC"), g_hLibInstance, NULL);
  g_hhookMouse = SetWindowsHookEx(WH_MOUSE, (HOOKPROC)GetProcAddress(g_hLibInstance, "MOUSEPROC"),
                                  g_hLibInstance, NULL);
  g_hwndNotify = hwnd;
}

// g_hwndNotify keeps its value.
void FAR PASCAL STOPHOOK(void) {
  if (g_hhookCbt) UnhookWindowsHookEx(g_hhookCbt);
  if (g_hhookKeyboard) UnhookWindowsHookEx(g_hhookKeyboard);
  if (g_hhookMouse) UnhookWindowsHookEx(g_hhookMouse);
  g_hhookCbt = 0;
  g_hhookKeyboard = 0;
  g_hhookMouse = 0;
}

// The first three tests of TINKO's application-window test; the module test is TINKO's.
BOOL HasApplicationStyle(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  if ((style & WS_CHILD) || (style & WS_POPUP) || (style & WS_CAPTION) != WS_CAPTION) return 0;
  if (GetWindow(hwnd, GW_OWNER) != 0) return 0;
  return 1;
}

static void OnCbt(int code, WPARAM wParam, LPARAM lParam) {
  switch (code) {
    case HCBT_MOVESIZE: PostMessage(g_hwndNotify, WM_HOOK_MOVESIZE, wParam, lParam); break;
    case HCBT_MINMAX:
      switch (LOWORD(lParam)) {
        case SW_RESTORE:
          // Sampled now: by the time TINKO reads its queue the window is restored.
          PostMessage(g_hwndNotify, WM_HOOK_RESTORE, wParam, (LPARAM)(LONG)IsIconic(wParam));
          break;
        case SW_MAXIMIZE: PostMessage(g_hwndNotify, WM_HOOK_MAXIMIZE, wParam, lParam); break;
        case SW_MINIMIZE: PostMessage(g_hwndNotify, WM_HOOK_MINIMIZE, wParam, lParam); break;
      }
      break;
    case HCBT_CREATEWND: PostMessage(g_hwndNotify, WM_HOOK_CREATE, wParam, lParam); break;
    case HCBT_DESTROYWND:
      // Sent, so the window is still there while TINKO reads its style, owner and module.
      if (HasApplicationStyle(wParam)) SendMessage(g_hwndNotify, WM_HOOK_DESTROY, wParam, lParam);
      break;
  }
}

// A CBT result of 0 lets the window operation go ahead whatever later hooks answered.
LRESULT CALLBACK SOUNDPROC(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return CallNextHookEx(g_hhookCbt, code, wParam, lParam);
  CallNextHookEx(g_hhookCbt, code, wParam, lParam);
  OnCbt(code, wParam, lParam);
  return 0;
}

// Every key-down counts, auto-repeats included; bit 31 set is a release.
LRESULT CALLBACK KBPROC(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return CallNextHookEx(g_hhookKeyboard, code, wParam, lParam);
  CallNextHookEx(g_hhookKeyboard, code, wParam, lParam);
  if (code != HC_NOREMOVE && !((DWORD)lParam & 0x80000000UL))
    SendMessage(g_hwndNotify, WM_HOOK_KEY, wParam, lParam);
  return 0;
}

// Button-downs in a client area only: double clicks and non-client clicks have their own numbers.
LRESULT CALLBACK MOUSEPROC(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return CallNextHookEx(g_hhookMouse, code, wParam, lParam);
  CallNextHookEx(g_hhookMouse, code, wParam, lParam);
  if (code != HC_NOREMOVE &&
      (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN || wParam == WM_MBUTTONDOWN))
    SendMessage(g_hwndNotify, WM_HOOK_MOUSE, wParam, lParam);
  return 0;
}
