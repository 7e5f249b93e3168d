// The task's message queue. GetMessage takes, in Windows' order: posted messages, input
// messages, the quit message, WM_PAINT for a window with an update region, then WM_TIMER for a
// due timer. It sleeps in the one wake-up channel (with the display's event fd) until the
// next timer is due; nothing polls while idle.
#include <algorithm>
#include <deque>

#include "drivers/display.h"
#include "drivers/host.h"
#include "kernel/handles.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "station/station.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/queue.h"
#include "user/timers.h"

namespace win16::user {

namespace {

// Reading the host display costs system calls even when it has nothing to give: it is read
// when its fd turned readable or a wake-up came (a driver that read events while doing
// something else wakes the main thread), before sleeping, and, for a program that does not
// sleep, after a while.
constexpr DWORD kDisplayLookMs = 10;
bool g_displayDue = true;
DWORD g_displayLook = 0;

std::deque<MSG> g_posted;
std::deque<InputMessage> g_input;
bool g_quit = false;
int g_quitCode = 0;
DWORD g_lastTime = 0;
POINT g_lastPos{};
POINT g_cursor{};

bool InRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool Matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
  return (!hwnd || m.hwnd == hwnd) && InRange(m.message, first, last);
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{hwnd, message, wParam, lParam, Ticks(), g_cursor};
  return m;
}

void Deliver(MSG* out, const MSG& m) {
  if (out) *out = m;
  g_lastTime = m.time;
  g_lastPos = m.pt;
}

void PumpDisplayWhenDue() {
  DWORD now = Ticks();
  if (!g_displayDue && now - g_displayLook < kDisplayLookMs) return;
  g_displayDue = false;
  g_displayLook = now;
  PumpDisplayEvents();
}

// One attempt to take a message. Returns true with *out filled when one was found.
bool TakeMessage(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  RunMainWork();
  PumpDisplayWhenDue();

  for (auto it = g_posted.begin(); it != g_posted.end(); ++it) {
    if (!Matches(*it, hwnd, first, last)) continue;
    MSG m = *it;
    if (remove) g_posted.erase(it);
    Deliver(out, m);
    return true;
  }

  for (size_t i = 0; i < g_input.size();) {
    if (!Matches(g_input[i].msg, hwnd, first, last)) {
      ++i;
      continue;
    }
    InputMessage m = g_input[i];
    if (remove) g_input.erase(g_input.begin() + long(i));
    if (!AcceptInput(m, remove)) {
      // A hook discarded it: it never reaches the program.
      if (!remove) g_input.erase(g_input.begin() + long(i));
      continue;
    }
    if (!remove) g_input[i] = m;
    Deliver(out, m.msg);
    return true;
  }

  if (g_quit) {
    if (remove) g_quit = false;
    Deliver(out, MakeMsg(0, WM_QUIT, WPARAM(g_quitCode), 0));
    return true;
  }

  if (InRange(WM_PAINT, first, last))
    if (HWND p = NextWindowToPaint(hwnd)) {
      Deliver(out, MakeMsg(p, WM_PAINT, 0, 0));
      return true;
    }

  if (InRange(WM_TIMER, first, last)) {
    MSG m;
    if (TakeDueTimer(hwnd, remove, &m)) {
      m.time = Ticks();
      m.pt = g_cursor;
      Deliver(out, m);
      return true;
    }
  }
  return false;
}

// Something for GetMessage, found without calling hooks.
bool Pending() {
  RunMainWork();
  PumpDisplayWhenDue();
  return !g_posted.empty() || !g_input.empty() || g_quit || NextWindowToPaint(0) ||
         MsUntilNextTimer() == 0;
}

void Sleep(int timeoutMs) {
  PresentChangedSurfaces();
  // Presenting can make the host read events into its own buffer, where the fd no longer
  // shows them: take them before sleeping.
  const drv::DisplayDriver& display = drv::Display();
  if (display.holds_events()) PumpDisplayEvents();
  if (!g_input.empty()) return;
  int fd = display.event_fd();
  g_displayDue = WaitForMainWork(timeoutMs, fd) || fd < 0;
  g_displayLook = Ticks();  // the wait looked at the fd
}

}  // namespace

DWORD Ticks() { return DWORD(host::MonotonicMs()); }
POINT LastCursorPos() { return g_cursor; }
void SetLastCursorPos(POINT p) { g_cursor = p; }

void QueueInput(InputMessage m) {
  m.msg.time = Ticks();
  m.msg.pt = g_cursor;
  // Host moves coalesce: a window that has not read the last move yet gets only the newest.
  // Synthetic moves are kept, each a step a script asked for.
  if (m.coalesce && !g_input.empty()) {
    MSG& last = g_input.back().msg;
    if (last.message == m.msg.message && last.hwnd == m.msg.hwnd) {
      g_input.back() = std::move(m);
      return;
    }
  }
  g_input.push_back(std::move(m));
}

InputMessage* LastQueuedKeyDown() {
  for (auto it = g_input.rbegin(); it != g_input.rend(); ++it)
    if (it->msg.message == WM_KEYDOWN || it->msg.message == WM_SYSKEYDOWN) return &*it;
  return nullptr;
}

void ForgetWindowMessages(HWND hwnd) {
  std::erase_if(g_posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(g_input, [&](const InputMessage& m) { return m.msg.hwnd == hwnd; });
  KillWindowTimers(hwnd);
}

}  // namespace win16::user

using namespace win16::user;

BOOL WINAPI PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return BOOL(win16::station::Call(hwnd, win16::station::Op::PostMessage, message, wParam,
                                     int32_t(lParam)));
  if (hwnd && !FindWindowRecord(hwnd)) return FALSE;
  WIN16_TRACE(Message, "post %04x msg %04x w %04x l %08lx", hwnd, message, wParam, long(lParam));
  g_posted.push_back(MakeMsg(hwnd, message, wParam, lParam));
  // The main thread looks at the queue before it sleeps; only a post from elsewhere must wake it.
  if (!win16::OnMainThread()) win16::host::Wake();
  return TRUE;
}

BOOL WINAPI PostAppMessage(HTASK task, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessage(0, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
  g_quit = true;
  g_quitCode = exitCode;
}

BOOL WINAPI GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  for (;;) {
    // Waiting for a window that is gone would never end.
    if (hwnd && !FindWindowRecord(hwnd)) return -1;
    if (TakeMessage(msg, hwnd, first, last, true))
      return msg && msg->message == WM_QUIT ? FALSE : TRUE;
    Sleep(MsUntilNextTimer());
  }
}

BOOL WINAPI PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  // Consecutive empty looks yield longer, up to 8 ms: a PeekMessage wait loop then costs
  // next to nothing, and loses no time, since new work ends the yield at once.
  static int emptyYieldMs = 1;
  if (TakeMessage(msg, hwnd, first, last, (flags & PM_REMOVE) != 0)) {
    emptyYieldMs = 1;
    return TRUE;
  }
  if (!(flags & PM_NOYIELD)) {
    int next = MsUntilNextTimer();
    Sleep(next < 0 || next > emptyYieldMs ? emptyYieldMs : next);
    emptyYieldMs = emptyYieldMs < 8 ? emptyYieldMs * 2 : 8;
  }
  return FALSE;
}

void WINAPI WaitMessage(void) {
  while (!Pending()) Sleep(MsUntilNextTimer());
}

DWORD WINAPI GetMessagePos(void) { return DWORD(MAKELONG(g_lastPos.x, g_lastPos.y)); }
LONG WINAPI GetMessageTime(void) { return LONG(g_lastTime); }
DWORD WINAPI GetTickCount(void) { return Ticks(); }
DWORD WINAPI GetCurrentTime(void) { return Ticks(); }
