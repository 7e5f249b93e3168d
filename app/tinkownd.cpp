// TINKOWNDPROC: the main window hosts the dialog, receives the event messages, and handles
// closing, the end of the session, the About command and the hidden minimize.
#include "app/app.h"
#include "app/globals.h"
#include "events/dispatch.h"
#include "events/eventmsg.h"
#include "events/mediaplay.h"
#include "resources/tinko.h"

static void StopSounds(void) {
  StopMciPlayback();
  sndPlaySound(NULL, 0);
}

static void ShowAboutBox(HWND hwnd) {
  FARPROC instance = MakeProcInstance((FARPROC)ABOUTPROC, g_hInstance);
  DialogBox(g_hInstance, "ABOUT", hwnd, (DLGPROC)instance);
  FreeProcInstance(instance);
}

// Hidden, then minimized with redrawing off, then hidden again: an icon that never shows.
static void MinimizeHidden(HWND hwnd) {
  ShowWindow(hwnd, SW_HIDE);
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
  ShowWindow(hwnd, SW_HIDE);
}

static LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (wParam == IDM_ABOUT) {
    ShowAboutBox(hwnd);
    return 0;
  }
  if (wParam == SC_MINIMIZE && g_hideIcon) {
    MinimizeHidden(hwnd);
    return 1;
  }
  return DefWindowProc(hwnd, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT CALLBACK TINKOWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      StopSounds();
      PostQuitMessage(0);
      return 0;
    case WM_SETFOCUS: SetFocus(g_hwndDlg); return 0;
    case WM_CLOSE: StopSounds(); return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ENDSESSION:
      if (wParam) ShutdownSounds();
      return 0;
    case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam, lParam);
    default:
      if (message >= WM_HOOK_FIRST && message <= WM_HOOK_LAST) {
        DispatchEventMessage(message, wParam, lParam);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
