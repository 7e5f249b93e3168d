#include "support/uiscript.h"

#include <deque>

#include "user/inject.h"

namespace uiscript {

namespace {

std::deque<std::function<void()>> g_steps;
int g_idleTicks = 0;
constexpr UINT kStepTimer = 0x5C;

BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> TopWindows() {
  std::vector<HWND> tops;
  EnumWindows(Collect, LPARAM(&tops));
  return tops;
}

std::string ClassOf(HWND hwnd) {
  char name[32] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

bool IsShownDialog(HWND hwnd) { return ClassOf(hwnd) == "#32770" && IsWindowVisible(hwnd); }

void CALLBACK NextStep(HWND, UINT, UINT, DWORD) {
  if (g_steps.empty()) {
    if (++g_idleTicks > 400)
      for (HWND h : TopWindows())
        if (IsShownDialog(h)) PostMessage(h, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  g_idleTicks = 0;
  auto step = std::move(g_steps.front());
  g_steps.pop_front();
  step();
}

}  // namespace

void Script(HWND owner, std::vector<std::function<void()>> steps) {
  g_steps.assign(steps.begin(), steps.end());
  g_idleTicks = 0;
  SetTimer(owner, kStepTimer, 5, NextStep);
}

void Pump(HWND dlg) {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
       ++guard) {
    if (dlg && IsWindow(dlg) && IsDialogMessage(dlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void DestroyTopWindows() {
  for (HWND h : TopWindows())
    if (IsWindow(h)) DestroyWindow(h);
  ReleaseCapture();
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
}

void StopScript(HWND owner) {
  g_steps.clear();
  KillTimer(owner, kStepTimer);
}

void Key(UINT vk, UINT modifier) {
  if (modifier) win16::user::InjectKey(modifier, true);
  win16::user::InjectKey(vk, true);
  win16::user::InjectKey(vk, false);
  if (modifier) win16::user::InjectKey(modifier, false);
}

void Type(const std::string& text) { win16::user::InjectText(text.c_str()); }

void Click(HWND hwnd, int x, int y, bool twice) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  win16::user::InjectMouseMove(pt.x, pt.y);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    win16::user::InjectMouseButton(pt.x, pt.y, 1, true);
    win16::user::InjectMouseButton(pt.x, pt.y, 1, false);
  }
}

void ClickItem(HWND list, int index, bool twice) {
  SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
  RECT r{};
  SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
  Click(list, r.left + 4, (r.top + r.bottom) / 2, twice);
}

std::string WindowTextOf(HWND hwnd) {
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

namespace {

std::vector<std::string> ItemsOf(HWND hwnd, UINT countMessage, UINT textMessage) {
  std::vector<std::string> out;
  int n = int(SendMessage(hwnd, countMessage, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {};
    SendMessage(hwnd, textMessage, WPARAM(i), LPARAM(text));
    out.push_back(text);
  }
  return out;
}

}  // namespace

std::vector<std::string> ListItems(HWND list) { return ItemsOf(list, LB_GETCOUNT, LB_GETTEXT); }

std::vector<std::string> ComboItems(HWND combo) {
  return ItemsOf(combo, CB_GETCOUNT, CB_GETLBTEXT);
}

int IndexOf(const std::vector<std::string>& items, const std::string& item) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return int(i);
  return -1;
}

HWND TopDialog(const char* title) {
  for (HWND h : TopWindows())
    if (IsShownDialog(h) && WindowTextOf(h) == title) return h;
  return 0;
}

HWND DialogWithText(const std::string& fragment) {
  for (HWND h : TopWindows())
    if (IsShownDialog(h) && ControlTexts(h).find(fragment) != std::string::npos) return h;
  return 0;
}

std::string ControlTexts(HWND dlg) {
  std::string out;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    out += WindowTextOf(c) + "\n";
  return out;
}

HWND FindPopup(const char* className) {
  for (HWND h : TopWindows())
    if (ClassOf(h) == className && IsWindowVisible(h)) return h;
  return 0;
}

}  // namespace uiscript
