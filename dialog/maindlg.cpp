// MainDlgProc (exported as DLGPROC): the modeless dialog that fills the main window.
#include "dialog/maindlg.h"

#include "app/globals.h"
#include "dialog/appchooser.h"
#include "dialog/randomdlg.h"
#include "events/mediaplay.h"
#include "resources/tinko.h"
#include "settings/settings.h"

char g_currentSection[TEXTSIZE];
WORD g_waveDevices;
WORD g_midiDevices;

// The main window is created 0 x 0; it takes the dialog's size plus a caption.
static void SizeMainWindow(HWND hDlg) {
  RECT rc;
  GetWindowRect(hDlg, &rc);
  SetWindowPos(GetParent(hDlg), NULL, 0, 0, rc.right - rc.left,
               rc.bottom - rc.top + GetSystemMetrics(SM_CYCAPTION), SWP_NOMOVE | SWP_NOZORDER);
}

static BOOL OnInitDialog(HWND hDlg) {
  SizeMainWindow(hDlg);
  lstrcpy(g_currentSection, SECTION_SYSTEM);
  // FIXME: FillEventList (hDlg, g_currentSection) once the event list exists.
  g_waveDevices = waveOutGetNumDevs();
  g_midiDevices = midiOutGetNumDevs();
  ProbeAviSupport();
  // FIXME: ShowAssignedSound (hDlg, 0) once the sound file browser exists.
  CheckDlgButton(hDlg, IDC_ENABLE, g_enabled);
  CheckDlgButton(hDlg, IDC_HIDEICON, g_hideIcon);
  return TRUE;
}

void SwitchView(HWND hDlg, LPCSTR section) {
  lstrcpy(g_currentSection, section);
  // FIXME: FillEventList (hDlg, g_currentSection) and ShowAssignedSound (hDlg, 0) once the
  // event list and the sound file browser exist.
}

// A click leaves the box ticked or clear; the switch is written at once.
static void OnSwitchBox(HWND hDlg, int id, LPCSTR key, WORD* flag) {
  WriteSwitch(key, flag, IsDlgButtonChecked(hDlg, id) != 0);
}

static void OnHelp(void) {
  g_helpUsed = 1;
  WinHelp(g_hwndMain, "TINKO.HLP", HELP_INDEX, 0);
}

static BOOL OnCommand(HWND hDlg, WPARAM id) {
  switch (id) {
    case IDC_ENABLE:
      OnSwitchBox(hDlg, IDC_ENABLE, KEY_ENABLED, &g_enabled);
      break;
    case IDC_HIDEICON:
      OnSwitchBox(hDlg, IDC_HIDEICON, KEY_HIDEICON, &g_hideIcon);
      break;
    case IDC_HELP:
      OnHelp();
      break;
    case IDC_APPLICATION:
      ChooseProgramView(hDlg);
      break;
    case IDC_RANDOM:
      SetUpRandomDirectory(hDlg);
      break;
  }
  return FALSE;
}

static void StopPlayback(void) {
  StopMciPlayback();
  sndPlaySound(NULL, 0);
}

BOOL CALLBACK MainDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(hDlg);
    case WM_COMMAND:
      return OnCommand(hDlg, wParam);
    case WM_CLOSE:
      StopPlayback();
      DestroyWindow(hDlg);
      g_hwndDlg = 0;
      return FALSE;
    case WM_DESTROY:
      StopPlayback();
      return TRUE;
    default:
      return FALSE;
  }
}
