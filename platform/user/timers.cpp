#include "user/timers.h"

#include <algorithm>
#include <vector>

#include "user/queue.h"
#include "user/window.h"

namespace win16::user {

namespace {

struct Timer {
  HWND hwnd;
  UINT id;
  UINT elapse;
  TIMERPROC proc;
  DWORD due;
};

std::vector<Timer> g_timers;
UINT g_nextTaskTimerId = 1;

long Remaining(const Timer& t, DWORD now) { return long(int32_t(t.due - now)); }

}  // namespace

int MsUntilNextTimer() {
  if (g_timers.empty()) return -1;
  DWORD now = Ticks();
  long best = 0x7fffffff;
  for (const Timer& t : g_timers) best = std::min(best, Remaining(t, now));
  return int(std::max(0L, best));
}

bool TakeDueTimer(HWND hwnd, bool remove, MSG* msg) {
  DWORD now = Ticks();
  Timer* due = nullptr;
  for (Timer& t : g_timers) {
    if (hwnd && t.hwnd != hwnd) continue;
    if (Remaining(t, now) > 0) continue;
    if (!due || Remaining(t, now) < Remaining(*due, now)) due = &t;
  }
  if (!due) return false;
  msg->hwnd = due->hwnd;
  msg->message = WM_TIMER;
  msg->wParam = WPARAM(due->id);
  msg->lParam = LPARAM(due->proc);
  if (remove) due->due = now + due->elapse;
  return true;
}

void KillWindowTimers(HWND hwnd) {
  std::erase_if(g_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace win16::user

using namespace win16::user;

UINT WINAPI SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !FindWindowRecord(hwnd)) return 0;
  if (!hwnd && !proc) return 0;
  // A zero period would be due on every turn of the loop.
  UINT period = std::max<UINT>(elapse, 1);
  DWORD due = Ticks() + period;
  if (hwnd) {
    for (Timer& t : g_timers)
      if (t.hwnd == hwnd && t.id == id) {
        t = Timer{hwnd, id, period, proc, due};
        return id ? id : 1;
      }
    g_timers.push_back(Timer{hwnd, id, period, proc, due});
    return id ? id : 1;
  }
  UINT newId = g_nextTaskTimerId++;
  if (g_nextTaskTimerId == 0) g_nextTaskTimerId = 1;
  g_timers.push_back(Timer{0, newId, period, proc, due});
  return newId;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT id) {
  auto before = g_timers.size();
  std::erase_if(g_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return g_timers.size() != before;
}
