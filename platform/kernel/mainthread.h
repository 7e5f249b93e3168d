// The one wake-up channel between driver threads and the main thread. The API is
// single-threaded: drivers hand work to the main thread here, and GetMessage sleeps until
// some arrives (or a display event, or a timer is due).
#pragma once
#include <functional>

namespace win16 {

// Any thread: queue `work` for the main thread and wake it.
void RunOnMain(std::function<void()> work);
// Main thread: run everything queued so far, and the sources whose input or time has come.
// Returns true when anything ran.
bool RunMainWork();
// Main thread: sleep until work is queued, `fd` (if >= 0) or a source's fd is readable, a
// source's time comes, or `timeoutMs` passes (-1: no timeout). Returns at once when work is
// already queued. True when `fd` turned readable or a wake-up came: what `fd` stands for may
// have input (a driver that read its input while doing something else wakes the main thread).
bool WaitForMainWork(int timeoutMs, int fd = -1);
// True on the thread that runs the API.
bool OnMainThread();

// A driver that does its work on the main thread itself, so that its input costs no hand-off
// between threads: while the main thread sleeps it also waits for `fd()` (-1: nothing to wait
// for); `pump()` runs from RunMainWork once that fd is readable or the time it asked for has
// come, and returns the ms until it wants to run again without input (-1: only on input). A
// source is never pumped, nor waited for, from inside its own pump. The first pump comes at once.
struct MainSource {
  std::function<int()> fd;
  std::function<int()> pump;
};
int AddMainSource(MainSource source);
void RemoveMainSource(int id);

}  // namespace win16

namespace win16 {
// The desktop session is ending (SIGTERM, SIGHUP, SIGINT): `handler` runs on the main thread
// from RunMainWork. USER installs it to send WM_QUERYENDSESSION / WM_ENDSESSION.
void SetSessionEndHandler(void (*handler)(int signal));
}  // namespace win16
