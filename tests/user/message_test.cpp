// The message queue: sending, posting, peeking, quitting, timers and sleeping while idle.
#include "user_fixture.h"

#include <sys/resource.h>

#include <chrono>

namespace usertest {
namespace {

using MessageTest = UserTest;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST_F(MessageTest, NestedSendsReturnThroughEachLevel) {
  HWND a = Make(WS_OVERLAPPED);
  HWND b = Make(WS_OVERLAPPED);
  handler = [&](HWND hwnd, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (hwnd == a && m == WM_USER) return *r = SendMessage(b, WM_USER + 1, w + 1, 0) + 1, true;
    if (hwnd == b && m == WM_USER + 1) return *r = SendMessage(a, WM_USER + 2, w + 1, 0) * 10, true;
    if (hwnd == a && m == WM_USER + 2) return *r = LRESULT(w), true;
    return false;
  };
  Clear();
  EXPECT_EQ(SendMessage(a, WM_USER, 1, 0), 31);  // (2 + 1) * 10 + 1
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageTest, PostedMessagesWaitSentOnesDoNotThenQuitEndsTheLoop) {
  HWND hwnd = Make(WS_OVERLAPPED);
  Clear();
  PostMessage(hwnd, WM_USER + 1, 1, 0);
  PostMessage(hwnd, WM_USER + 2, 2, 0);
  PostQuitMessage(7);
  SendMessage(hwnd, WM_USER + 3, 3, 0);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_USER + 3});
  MSG msg;
  std::vector<UINT> order;
  while (GetMessage(&msg, 0, 0, 0)) {
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageTest, PeekFiltersAndNoRemove) {
  HWND a = Make(WS_OVERLAPPED);
  HWND b = Make(WS_OVERLAPPED);
  PostMessage(a, WM_USER + 5, 0, 0);
  PostMessage(b, WM_USER + 6, 0, 0);
  PostMessage(a, WM_USER + 7, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);  // still there
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 6);
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 7, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 7);
  EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, TimersFireWhenDueAndOnlyOnceWhileWaiting) {
  HWND hwnd = Make(WS_OVERLAPPED);
  ASSERT_EQ(SetTimer(hwnd, 5, 30, nullptr), 5);
  static int procCalls = 0;
  procCalls = 0;
  UINT id = SetTimer(0, 0, 30, [](HWND, UINT m, UINT, DWORD) { ++procCalls; });
  ASSERT_NE(id, 0);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_NOREMOVE | PM_NOYIELD));
  usleep(100 * 1000);  // three periods pass
  int windowTimers = 0;
  while (PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD)) {
    if (msg.hwnd == hwnd) {
      EXPECT_EQ(msg.wParam, 5);
      ++windowTimers;
    }
    DispatchMessage(&msg);
  }
  EXPECT_EQ(windowTimers, 1);  // synthesized when due, not queued per period
  EXPECT_EQ(procCalls, 1);
  EXPECT_TRUE(KillTimer(hwnd, 5));
  EXPECT_TRUE(KillTimer(0, id));
  EXPECT_FALSE(KillTimer(hwnd, 5));
  usleep(50 * 1000);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD));
}

TEST_F(MessageTest, IdleGetMessageSleepsUntilTheTimerWakesIt) {
  HWND hwnd = Make(WS_OVERLAPPED);
  SetTimer(hwnd, 1, 300, nullptr);
  auto start = std::chrono::steady_clock::now();
  double cpuBefore = CpuSeconds();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  double cpu = CpuSeconds() - cpuBefore;
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_GE(waited, std::chrono::milliseconds(290));
  // A busy loop would burn the whole wait; a sleeping one almost nothing.
  EXPECT_LT(cpu, 0.1);
  KillTimer(hwnd, 1);
}

TEST_F(MessageTest, PeekOnAnEmptyQueueYieldsInsteadOfSpinning) {
  double cpuBefore = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  MSG msg;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(CpuSeconds() - cpuBefore, wall / 2);
}

}  // namespace
}  // namespace usertest
