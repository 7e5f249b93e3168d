// SOUNDPROC, KBPROC and MOUSEPROC as tables of (code, wParam, lParam) -> the event message posted
// or sent to the window given to STARTHOOK, or none; the chain rules; and the platform calling
// the hooks for a real window.
#include <gtest/gtest.h>

#include <vector>

#include "events/eventmsg.h"
#include "hooklib/vornax.h"
#include "kernel/modules.h"
#include "program/inprocess.h"
#include "support/testenv.h"

extern "C" const WIN16MODULEINFO win16_library_info;

namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool sent;
};

std::vector<Seen> g_seen;
bool g_inHook;  // messages that arrive while a hook runs were sent

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_HOOK_FIRST && message <= WM_HOOK_LAST) {
    g_seen.push_back({message, wParam, lParam, g_inHook});
    return 0x55;  // the hook must not pass this on
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT g_nextResult;
int g_nextCalls;
LRESULT CALLBACK NextHook(int code, WPARAM wParam, LPARAM lParam) {
  ++g_nextCalls;
  return g_nextResult;
}

class VornaxTest : public programtest::InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    static ATOM atom = [] {
      WNDCLASS wc = {};
      wc.lpfnWndProc = RecorderProc;
      wc.lpszClassName = "HookRecorder";
      return RegisterClass(&wc);
    }();
    ASSERT_NE(atom, 0);
    recorder = CreateWindow("HookRecorder", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    // Older than VORNAX's hooks, so it is their "next hook".
    for (int id : {WH_CBT, WH_KEYBOARD, WH_MOUSE})
      next.push_back(SetWindowsHookEx(id, NextHook, NULL, NULL));
    // VORNAX as the loader would register it, so STARTHOOK finds its procedures by name.
    static HINSTANCE instance =
        win16::RegisterModule(&win16_library_info, testenv::BinPath("libvornax.so").c_str());
    ASSERT_NE(instance, 0);
    LibMain(instance, 0, 0, (LPSTR) "");
    STARTHOOK(recorder);
    g_seen.clear();
    g_nextResult = 0;
    g_nextCalls = 0;
  }
  void TearDown() override {
    STOPHOOK();
    for (HHOOK h : next) UnhookWindowsHookEx(h);
    DestroyWindow(recorder);
    InProcessTest::TearDown();
  }
  // Calls a hook procedure and collects what reached the recorder, sent and then posted.
  LRESULT Call(HOOKPROC proc, int code, WPARAM wParam, LPARAM lParam) {
    g_seen.clear();
    g_inHook = true;
    LRESULT r = proc(code, wParam, lParam);
    g_inHook = false;
    MSG msg;
    while (PeekMessage(&msg, recorder, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    return r;
  }

  void Drain() {
    MSG msg;
    while (PeekMessage(&msg, recorder, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    g_seen.clear();
  }

  HWND recorder = 0;
  std::vector<HHOOK> next;
};

struct Row {
  const char* what;
  HOOKPROC proc;
  int code;
  WPARAM wParam;
  LPARAM lParam;
  UINT message;  // 0: nothing
  bool sent;
};

TEST_F(VornaxTest, EachHookCallGivesTheMessageOfTheTableOrNone) {
  HWND app = CreateWindow("HookRecorder", "App", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, NULL, NULL,
                          NULL, NULL);
  HWND child =
      CreateWindow("HookRecorder", "", WS_CHILD | WS_CAPTION, 0, 0, 5, 5, app, NULL, NULL, NULL);
  HWND owned = CreateWindow("HookRecorder", "Owned", WS_OVERLAPPED | WS_CAPTION, 0, 0, 5, 5, app,
                            NULL, NULL, NULL);
  HWND popup = CreateWindow("HookRecorder", "Pop", WS_POPUP | WS_CAPTION, 0, 0, 5, 5, NULL, NULL,
                            NULL, NULL);
  HWND bordered = CreateWindow("HookRecorder", "", WS_POPUP, 0, 0, 5, 5, NULL, NULL, NULL, NULL);
  SetWindowLong(bordered, GWL_STYLE, WS_BORDER);  // half a caption, neither child nor popup
  Drain();                                        // their own creation messages
  const LPARAM kPtr = 0x1234;
  const Row rows[] = {
      {"move/size", SOUNDPROC, HCBT_MOVESIZE, app, kPtr, WM_HOOK_MOVESIZE, false},
      {"maximize", SOUNDPROC, HCBT_MINMAX, app, MAKELPARAM(SW_MAXIMIZE, 7), WM_HOOK_MAXIMIZE,
       false},
      {"minimize", SOUNDPROC, HCBT_MINMAX, app, SW_MINIMIZE, WM_HOOK_MINIMIZE, false},
      {"restore", SOUNDPROC, HCBT_MINMAX, app, SW_RESTORE, WM_HOOK_RESTORE, false},
      {"show normal", SOUNDPROC, HCBT_MINMAX, app, SW_SHOWNORMAL, 0, false},
      {"show minimized", SOUNDPROC, HCBT_MINMAX, app, SW_SHOWMINIMIZED, 0, false},
      {"show min no activate", SOUNDPROC, HCBT_MINMAX, app, SW_SHOWMINNOACTIVE, 0, false},
      {"create child", SOUNDPROC, HCBT_CREATEWND, child, kPtr, WM_HOOK_CREATE, false},
      {"destroy app", SOUNDPROC, HCBT_DESTROYWND, app, 0, WM_HOOK_DESTROY, true},
      {"destroy child", SOUNDPROC, HCBT_DESTROYWND, child, 0, 0, false},
      {"destroy owned", SOUNDPROC, HCBT_DESTROYWND, owned, 0, 0, false},
      {"destroy popup", SOUNDPROC, HCBT_DESTROYWND, popup, 0, 0, false},
      {"destroy half caption", SOUNDPROC, HCBT_DESTROYWND, bordered, 0, 0, false},
      {"destroy gone", SOUNDPROC, HCBT_DESTROYWND, 0x7ff0, 0, 0, false},
      {"activate", SOUNDPROC, HCBT_ACTIVATE, app, 0, 0, false},
      {"syscommand", SOUNDPROC, HCBT_SYSCOMMAND, SC_MAXIMIZE, 0, 0, false},
      {"key down", KBPROC, HC_ACTION, 'A', 0x001E0001, WM_HOOK_KEY, true},
      {"key repeat", KBPROC, HC_ACTION, 'A', 0x401E0001, WM_HOOK_KEY, true},
      {"key up", KBPROC, HC_ACTION, 'A', LPARAM(0xC01E0001u), 0, false},
      {"key up sign-extended", KBPROC, HC_ACTION, 'A', LPARAM(LONG(0xC01E0001u)), 0, false},
      {"key peeked", KBPROC, HC_NOREMOVE, 'A', 0x001E0001, 0, false},
      {"key other code", KBPROC, 1, VK_RETURN, 0x001C0001, WM_HOOK_KEY, true},
      {"left down", MOUSEPROC, HC_ACTION, WM_LBUTTONDOWN, kPtr, WM_HOOK_MOUSE, true},
      {"right down", MOUSEPROC, HC_ACTION, WM_RBUTTONDOWN, kPtr, WM_HOOK_MOUSE, true},
      {"middle down", MOUSEPROC, HC_ACTION, WM_MBUTTONDOWN, kPtr, WM_HOOK_MOUSE, true},
      {"left up", MOUSEPROC, HC_ACTION, WM_LBUTTONUP, kPtr, 0, false},
      {"double click", MOUSEPROC, HC_ACTION, WM_LBUTTONDBLCLK, kPtr, 0, false},
      {"caption click", MOUSEPROC, HC_ACTION, WM_NCLBUTTONDOWN, kPtr, 0, false},
      {"move", MOUSEPROC, HC_ACTION, WM_MOUSEMOVE, kPtr, 0, false},
      {"click peeked", MOUSEPROC, HC_NOREMOVE, WM_LBUTTONDOWN, kPtr, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Call(row.proc, row.code, row.wParam, row.lParam), 0);
    if (!row.message) {
      EXPECT_TRUE(g_seen.empty()) << "message " << g_seen[0].message;
      continue;
    }
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, row.message);
    EXPECT_EQ(g_seen[0].wParam, row.wParam);
    if (row.message != WM_HOOK_RESTORE) {
      EXPECT_EQ(g_seen[0].lParam, row.lParam);
    }
    EXPECT_EQ(g_seen[0].sent, row.sent);
  }
  DestroyWindow(app);
  DestroyWindow(popup);
  DestroyWindow(bordered);
}

TEST_F(VornaxTest, RestoreCarriesTheIconicStateSampledInsideTheHook) {
  HWND app = CreateWindow("HookRecorder", "App", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, NULL, NULL,
                          NULL, NULL);
  ShowWindow(app, SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(app));
  g_inHook = true;
  SOUNDPROC(HCBT_MINMAX, app, SW_RESTORE);
  g_inHook = false;
  ShowWindow(app, SW_SHOWMAXIMIZED);  // the state changes before the post is read
  Call(SOUNDPROC, HCBT_MINMAX, app, SW_RESTORE);
  std::erase_if(g_seen, [](const Seen& s) { return s.message != WM_HOOK_RESTORE; });
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_NE(g_seen[0].lParam, 0);
  EXPECT_EQ(g_seen[1].lParam, 0);
  DestroyWindow(app);
}

TEST_F(VornaxTest, ChainRules) {
  g_nextResult = 9;
  const HOOKPROC procs[] = {SOUNDPROC, KBPROC, MOUSEPROC};
  for (HOOKPROC proc : procs) {
    g_nextCalls = 0;
    // A negative code goes on at once and returns the next hook's answer, with no message.
    EXPECT_EQ(Call(proc, -1, WM_LBUTTONDOWN, 0), 9);
    EXPECT_TRUE(g_seen.empty());
    // Otherwise the next hook runs too, but its answer never blocks anything.
    EXPECT_EQ(Call(proc, HC_ACTION, WM_LBUTTONDOWN, 0), 0);
    EXPECT_EQ(g_nextCalls, 2);
  }
}

TEST_F(VornaxTest, StartAndStop) {
  EXPECT_NE(g_hhookCbt, 0u);
  EXPECT_NE(g_hhookKeyboard, 0u);
  EXPECT_NE(g_hhookMouse, 0u);
  EXPECT_EQ(g_hwndNotify, recorder);
  STOPHOOK();
  STOPHOOK();  // twice does nothing
  EXPECT_EQ(g_hhookCbt | g_hhookKeyboard | g_hhookMouse, 0u);
  EXPECT_EQ(g_hwndNotify, recorder);
  // Only the test's own hooks are left: VORNAX's were really removed.
  g_nextCalls = 0;
  g_seen.clear();
  EXPECT_EQ(SendMessage(recorder, WM_NULL, 0, 0), 0);
  HWND w =
      CreateWindow("HookRecorder", "App", WS_OVERLAPPEDWINDOW, 0, 0, 5, 5, NULL, NULL, NULL, NULL);
  DestroyWindow(w);
  MSG msg;
  while (PeekMessage(&msg, recorder, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_TRUE(g_seen.empty());
  EXPECT_GE(g_nextCalls, 2);
}

// The platform calls the hooks itself for a real window's life.
TEST_F(VornaxTest, APlatformWindowsLifeReachesTheRecorder) {
  HWND app = CreateWindow("HookRecorder", "App", WS_OVERLAPPEDWINDOW, 0, 0, 80, 60, NULL, NULL,
                          NULL, NULL);
  ShowWindow(app, SW_SHOWNORMAL);
  ShowWindow(app, SW_MAXIMIZE);
  ShowWindow(app, SW_MINIMIZE);
  ShowWindow(app, SW_RESTORE);
  g_inHook = true;  // the destroy is sent from inside DestroyWindow
  DestroyWindow(app);
  g_inHook = false;
  MSG msg;
  while (PeekMessage(&msg, recorder, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  std::vector<UINT> got;
  for (const Seen& s : g_seen)
    if (s.wParam == app) got.push_back(s.message);
  std::vector<UINT> want = {WM_HOOK_DESTROY, WM_HOOK_CREATE, WM_HOOK_MAXIMIZE, WM_HOOK_MINIMIZE,
                            WM_HOOK_RESTORE};
  EXPECT_EQ(got, want);
}

}  // namespace
