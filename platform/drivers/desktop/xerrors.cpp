#include "drivers/desktop/xerrors.h"

#include <map>
#include <mutex>

namespace win16::drv::x11 {

namespace {

struct Adopted {
  ErrorRecord record;
  void (*onLost)() = nullptr;
};

// Xlib calls its handlers with the display locked; each connection is used from one thread, so
// one lock for the table is enough.
std::mutex g_lock;
std::map<Display*, Adopted> g_adopted;
XErrorHandler g_previous = nullptr;
XIOErrorHandler g_previousIo = nullptr;

int OnError(Display* dpy, XErrorEvent* e) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (auto it = g_adopted.find(dpy); it != g_adopted.end()) {
      ErrorRecord& r = it->second.record;
      ++r.count;
      r.lastSerial = e->serial;
      r.lastCode = e->error_code;
      return 0;
    }
  }
  return g_previous ? g_previous(dpy, e) : 0;
}

// Xlib calls this before the exit handler; for an adopted connection there is nothing to say.
int OnIoError(Display* dpy) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_adopted.count(dpy)) return 0;
  }
  return g_previousIo ? g_previousIo(dpy) : 0;
}

// Returning from here lets Xlib return from the failed call; the display is marked as failed
// and answers every later call at once, until it is closed.
void OnIoExit(Display* dpy, void*) {
  void (*onLost)() = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_adopted.find(dpy);
    if (it == g_adopted.end()) return;
    if (!it->second.record.broken) onLost = it->second.onLost;
    it->second.record.broken = true;
  }
  if (onLost) onLost();
}

}  // namespace

void Adopt(Display* dpy, void (*onLost)()) {
  static std::once_flag once;
  std::call_once(once, [] {
    g_previous = XSetErrorHandler(OnError);
    g_previousIo = XSetIOErrorHandler(OnIoError);
  });
  {
    std::lock_guard<std::mutex> hold(g_lock);
    Adopted& a = g_adopted[dpy];
    a = Adopted{};
    a.onLost = onLost;
  }
  XSetIOErrorExitHandler(dpy, OnIoExit, nullptr);
}

void Release(Display* dpy) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_adopted.erase(dpy);
}

ErrorRecord ErrorsOf(Display* dpy) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = g_adopted.find(dpy);
  return it == g_adopted.end() ? ErrorRecord{} : it->second.record;
}

bool Broken(Display* dpy) { return ErrorsOf(dpy).broken; }

}  // namespace win16::drv::x11
