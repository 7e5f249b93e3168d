// MainDlgProc (exported as DLGPROC): the modeless dialog that fills the main window.
#include "dialog/maindlg.h"

#include "app/globals.h"
#include "dialog/appchooser.h"
#include "dialog/browser.h"
#include "dialog/chisel.h"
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
  FillEventList(hDlg, g_currentSection);
  g_waveDevices = waveOutGetNumDevs();
  g_midiDevices = midiOutGetNumDevs();
  ProbeAviSupport();
  ShowAssignedSound(hDlg, 0);
  CheckDlgButton(hDlg, IDC_ENABLE, g_enabled);
  CheckDlgButton(hDlg, IDC_HIDEICON, g_hideIcon);
  return TRUE;
}

void SwitchView(HWND hDlg, LPCSTR section) {
  lstrcpy(g_currentSection, section);
  FillEventList(hDlg, g_currentSection);
  ShowAssignedSound(hDlg, 0);
}

static void DrawFrames(HWND hDlg) {
  static const int framed[] = {IDC_EVENTLIST, IDC_FILELIST, IDC_ENABLE, IDC_HIDEICON};
  DrawDialogFrame(hDlg);
  for (int id : framed) DrawControlFrame(hDlg, id, 2);
}

// A click leaves the box ticked or clear; the switch is written at once.
static void OnSwitchBox(HWND hDlg, int id, LPCSTR key, WORD* flag) {
  WriteSwitch(key, flag, IsDlgButtonChecked(hDlg, id) != 0);
}

static void OnHelp(void) {
  g_helpUsed = 1;
  WinHelp(g_hwndMain, "TINKO.HLP", HELP_INDEX, 0);
}

// A double click tests, when Test may: the request is posted, so it runs after the click.
static void PostTest(HWND hDlg) {
  if (IsWindowEnabled(GetDlgItem(hDlg, IDC_TEST))) PostMessage(hDlg, WM_COMMAND, IDC_TEST, 0);
}

static void OnEventList(HWND hDlg, WORD code) {
  if (code == LBN_SELCHANGE) {
    ShowAssignedSound(hDlg, -1);
    UpdateControlStates(hDlg);
  } else if (code == LBN_DBLCLK) {
    PostTest(hDlg);
  }
}

static void OnSoundFileList(HWND hDlg, WORD code) {
  char name[TEXTSIZE];
  if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
  name[0] = 0;
  BOOL place = DlgDirSelect(hDlg, name, IDC_FILELIST);
  if (code == LBN_SELCHANGE) {
    if (!place) AssignSelectedSound(hDlg, name);
    UpdateControlStates(hDlg);
  } else if (place) {
    FillSoundFileList(hDlg, name);
  } else {
    PostTest(hDlg);
  }
}

static BOOL OnCommand(HWND hDlg, WPARAM id, LPARAM lParam) {
  switch (id) {
    case IDC_EVENTLIST: OnEventList(hDlg, HIWORD(lParam)); break;
    case IDC_FILELIST: OnSoundFileList(hDlg, HIWORD(lParam)); break;
    case IDC_ENABLE: OnSwitchBox(hDlg, IDC_ENABLE, KEY_ENABLED, &g_enabled); break;
    case IDC_HIDEICON: OnSwitchBox(hDlg, IDC_HIDEICON, KEY_HIDEICON, &g_hideIcon); break;
    case IDC_SYSTEMEVENTS: SwitchView(hDlg, SECTION_SYSTEM); break;
    case IDC_GENERICEVENTS: SwitchView(hDlg, SECTION_APPS); break;
    case IDC_TEST: TestSelectedSound(hDlg); break;
    case IDC_HELP: OnHelp(); break;
    case IDC_APPLICATION: ChooseProgramView(hDlg); break;
    case IDC_RANDOM: SetUpRandomDirectory(hDlg); break;
  }
  return FALSE;
}

static void StopPlayback(void) {
  StopMciPlayback();
  sndPlaySound(NULL, 0);
}

BOOL CALLBACK MainDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(hDlg);
    case WM_PAINT: PostMessage(hDlg, WM_DRAWFRAMES, 0, 0); return FALSE;
    case WM_DRAWFRAMES: DrawFrames(hDlg); return FALSE;
    case WM_CTLCOLOR: return (BOOL)ChiselCtlColor(hDlg, (HDC)wParam);
    case WM_COMMAND: return OnCommand(hDlg, wParam, lParam);
    case WM_CLOSE:
      StopPlayback();
      DestroyWindow(hDlg);
      g_hwndDlg = 0;
      return FALSE;
    case WM_DESTROY: StopPlayback(); return TRUE;
    default: return FALSE;
  }
}
