#include "user_fixture.h"

#include <cstdlib>

#include "support/testenv.h"

namespace usertest {

const char* const kClass = "UserTestClass";
const char* const kDblClass = "UserTestDblClass";
std::vector<Entry> UserTest::log;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> UserTest::handler;

namespace {

testenv::HeadlessDesktop g_environment;

std::vector<HHOOK> g_hooks;
std::vector<std::function<LRESULT(int, WPARAM, LPARAM)>> g_answers[16];

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  UserTest::log.push_back({hwnd, message, wParam, lParam});
  LRESULT result = 0;
  if (UserTest::handler && UserTest::handler(hwnd, message, wParam, lParam, &result)) return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

template <int Id>
LRESULT CALLBACK LoggingHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return 0;
  UserTest::log.push_back({0, HookEntry(Id, code), wParam, lParam});
  auto& answers = g_answers[Id + 1];
  return answers.empty() || !answers.back() ? 0 : answers.back()(code, wParam, lParam);
}

HOOKPROC HookProcFor(int idHook) {
  switch (idHook) {
    case WH_CBT: return LoggingHook<WH_CBT>;
    case WH_KEYBOARD: return LoggingHook<WH_KEYBOARD>;
    case WH_MOUSE: return LoggingHook<WH_MOUSE>;
  }
  return nullptr;
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  return TRUE;
}

}  // namespace

void UserTest::SetUpTestSuite() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASS wc{};
  wc.lpfnWndProc = LoggingProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClass;
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = kDblClass;
  ASSERT_NE(RegisterClass(&wc), 0);
}

void UserTest::TearDown() {
  handler = nullptr;
  for (HHOOK h : g_hooks) UnhookWindowsHookEx(h);
  g_hooks.clear();
  for (auto& a : g_answers) a.clear();
  std::vector<HWND> tops;
  EnumWindows(Collect, LPARAM(&tops));
  for (HWND h : tops) DestroyWindow(h);
  ReleaseCapture();
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
  }
  log.clear();
}

HWND UserTest::Make(DWORD style, int x, int y, int w, int h, HWND parent, const char* cls,
                    UINT id) {
  return CreateWindow(cls ? cls : kClass, "Test", style, x, y, w, h, parent, HMENU(id), 0, nullptr);
}

void UserTest::Hook(int idHook, std::function<LRESULT(int, WPARAM, LPARAM)> answer) {
  HHOOK h = SetWindowsHookEx(idHook, HookProcFor(idHook), 0, 0);
  ASSERT_NE(h, 0u);
  g_hooks.push_back(h);
  g_answers[idHook + 1].push_back(std::move(answer));
}

void UserTest::Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

std::vector<UINT> UserTest::Messages(HWND hwnd) const {
  std::vector<UINT> out;
  for (const Entry& e : log)
    if (!hwnd || e.hwnd == hwnd || e.message >= kHookBase) out.push_back(e.message);
  return out;
}

std::vector<Entry> UserTest::Find(UINT message) const {
  std::vector<Entry> out;
  for (const Entry& e : log)
    if (e.message == message) out.push_back(e);
  return out;
}

int UserTest::IndexOf(UINT message, HWND hwnd) const {
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].message == message && (!hwnd || log[i].hwnd == hwnd)) return int(i);
  return -1;
}

}  // namespace usertest
