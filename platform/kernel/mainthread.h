// The one wake-up channel between driver threads and the main thread. The API is
// single-threaded: drivers hand work to the main thread here, and GetMessage sleeps until
// some arrives (or a display event, or a timer is due).
#pragma once
#include <functional>

namespace win16 {

// Any thread: queue `work` for the main thread and wake it.
void RunOnMain(std::function<void()> work);
// Main thread: run everything queued so far. Returns true when anything ran.
bool RunMainWork();
// Main thread: sleep until work is queued, `fd` (if >= 0) is readable, or `timeoutMs` passes
// (-1: no timeout). Returns at once when work is already queued.
void WaitForMainWork(int timeoutMs, int fd = -1);

}  // namespace win16

namespace win16 {
// The desktop session is ending (SIGTERM, SIGHUP, SIGINT): `handler` runs on the main thread
// from RunMainWork. USER installs it to send WM_QUERYENDSESSION / WM_ENDSESSION.
void SetSessionEndHandler(void (*handler)(int signal));
}  // namespace win16
