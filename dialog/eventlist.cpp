// FillEventList and GetAssignedSound: the events of a view, and the assignment of one.
#include "app/globals.h"
#include "dialog/browser.h"
#include "resources/tinko.h"
#include "settings/settings.h"

// The list labels, in the order of the event keys' string ids.
static LPCSTR s_systemLabels[] = {
    "Startup",          "Shutdown",      "Stop Sign Icon",           "Question Icon",
    "Exclamation Icon", "Asterisk Icon", "General Protection Error", "Mouse Click",
    "Keyboard Click",
};
static LPCSTR s_appLabels[] = {
    "Application Start",        "Aplication Shutdown", "Application Maximize",
    "Application Minimize",     "Application Restore", "Application UnZoom",
    "Application Move or Size",
};

static BOOL IsSystemView(void) { return lstrcmp(g_currentSection, SECTION_SYSTEM) == 0; }

UINT EventKeyId(int index) { return UINT(index + (IsSystemView() ? IDS_SYSTEMBASE : IDS_APPBASE)); }

static void EmptyEventList(HWND hDlg) {
  LRESULT left = SendDlgItemMessage(hDlg, IDC_EVENTLIST, LB_GETCOUNT, 0, 0);
  while (left > 0) left = SendDlgItemMessage(hDlg, IDC_EVENTLIST, LB_DELETESTRING, 0, 0);
}

static void AddLabels(HWND hDlg, LPCSTR* labels, int count) {
  for (int i = 0; i < count; ++i)
    SendDlgItemMessage(hDlg, IDC_EVENTLIST, LB_ADDSTRING, 0, (LPARAM)labels[i]);
}

void FillEventList(HWND hDlg, LPCSTR section) {
  EmptyEventList(hDlg);
  if (lstrcmp(section, SECTION_SYSTEM) == 0) {
    AddLabels(hDlg, s_systemLabels, sizeof(s_systemLabels) / sizeof(s_systemLabels[0]));
    SetDlgItemText(hDlg, IDC_VIEWLABEL, "System Events");
  } else {
    AddLabels(hDlg, s_appLabels, sizeof(s_appLabels) / sizeof(s_appLabels[0]));
    if (lstrcmp(section, SECTION_APPS) == 0) {
      SetDlgItemText(hDlg, IDC_VIEWLABEL, "Generic Events");
    } else {
      char path[TEXTSIZE];
      lstrcpyn(path, section, TEXTSIZE);
      SetDlgItemText(hDlg, IDC_VIEWLABEL, FileNamePart(path));
    }
  }
  SendDlgItemMessage(hDlg, IDC_EVENTLIST, LB_SETCURSEL, 0, 0);
}

void GetAssignedSound(HWND hDlg, int index, LPSTR output) {
  char key[TEXTSIZE];
  if (index == -1) index = (int)(short)SendDlgItemMessage(hDlg, IDC_EVENTLIST, LB_GETCURSEL, 0, 0);
  if (index == -1) {
    output[0] = 0;
    return;
  }
  LoadString(g_hInstance, EventKeyId(index), key, TEXTSIZE);
  GetPrivateProfileString(g_currentSection, key, "", output, TEXTSIZE, g_iniPath);
}
