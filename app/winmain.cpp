// Tinko plays a sound when something happens on the desktop. To understand the program, start
// here: WinMain finds the settings, hands over to a running copy if there is one, creates the
// main window with the configuration dialog inside it, plays SystemStart, and runs the message
// loop; ShutdownSounds (shutdown.cpp) plays SystemExit on the way out.
#include "app/app.h"
#include "app/globals.h"
#include "app/hookimports.h"
#include "dialog/chisel.h"
#include "dialog/maindlg.h"
#include "events/faultsound.h"
#include "events/lookup.h"
#include "resources/tinko.h"
#include "settings/settings.h"

HINSTANCE g_hInstance;
HWND g_hwndMain;
HWND g_hwndDlg;
WORD g_helpUsed;

// A second copy only brings the first forward, out of its hidden icon if need be.
static BOOL ActivateRunningCopy(void) {
  HWND found = FindWindow(TINKO_CLASS, NULL);
  if (!found) return FALSE;
  BringWindowToTop(found);
  if (IsIconic(found)) {
    SendMessage(found, WM_SETREDRAW, TRUE, 0);
    SendMessage(found, WM_SYSCOMMAND, SC_RESTORE, 0);
    ShowWindow(found, SW_RESTORE);
  }
  return TRUE;
}

static BOOL CreateMainDialog(HINSTANCE hInstance) {
  // The instance lives as long as the dialog, which is the program's lifetime.
  FARPROC dlgProc = MakeProcInstance((FARPROC)MainDlgProc, hInstance);
  g_hwndDlg = CreateDialog(hInstance, "MAINDLG", g_hwndMain, (DLGPROC)dlgProc);
  return g_hwndDlg != 0 && IsWindow(g_hwndDlg);
}

static void AddAboutItem(void) {
  AppendMenu(GetSystemMenu(g_hwndMain, FALSE), MF_SEPARATOR, 0, NULL);
  AppendMenu(GetSystemMenu(g_hwndMain, FALSE), MF_STRING, IDM_ABOUT, "&About Tinko...");
  DrawMenuBar(g_hwndMain);
}

// Show command 7 with HIDEICON on: minimized, invisible, redrawing off; no icon shows.
static void ShowMainWindow(int nCmdShow) {
  if (g_hideIcon && nCmdShow == SW_SHOWMINNOACTIVE) {
    SendMessage(g_hwndMain, WM_SETREDRAW, FALSE, 0);
    ShowWindow(g_hwndDlg, SW_SHOW);
    UpdateWindow(g_hwndMain);
    ShowWindow(g_hwndMain, SW_HIDE);
    ShowWindow(g_hwndMain, SW_SHOWMINNOACTIVE);
    ShowWindow(g_hwndMain, SW_HIDE);
  } else {
    ShowWindow(g_hwndMain, nCmdShow);
    ShowWindow(g_hwndDlg, SW_SHOW);
    UpdateWindow(g_hwndMain);
  }
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  MSG msg;

  SetErrorMode(SEM_FAILCRITICALERRORS);
  LocateSettingsFile();
  if (ActivateRunningCopy()) return 0;
  if (!RegisterMainClass(hInstance)) return 0;
  ReadSwitches();
  g_hInstance = hInstance;
  CreateChiselObjects();

  g_hwndMain = CreateWindow(TINKO_CLASS, "Tinko!", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                            CW_USEDEFAULT, 0, 0, 0, NULL, NULL, hInstance, NULL);
  if (!g_hwndMain) return 0;
  if (!CreateMainDialog(hInstance)) return 0;
  AddAboutItem();
  // Without the callback the program runs on, silently without the fault sound.
  g_faultProcInstance = MakeProcInstance((FARPROC)DONTBELOOKINGHEREFORCLUES, hInstance);
  if (InterruptRegister(NULL, g_faultProcInstance)) g_faultRegistered = 1;
  ShowMainWindow(nCmdShow);
  PlayEventSound(g_hwndMain, "SystemStart", SND_ASYNC | SND_NOSTOP);
  STARTHOOK(g_hwndMain);

  while (GetMessage(&msg, NULL, 0, 0)) {
    if (!g_hwndDlg || !IsDialogMessage(g_hwndDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  ShutdownSounds();
  return msg.wParam;
}
