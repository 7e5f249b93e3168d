// The end of the desktop session (SIGTERM, SIGHUP, SIGINT): every top-level window of this
// task is asked with WM_QUERYENDSESSION and told with WM_ENDSESSION, then the task ends, as
// Windows ends a program after WM_ENDSESSION.
#include <cstdlib>

#include "kernel/mainthread.h"
#include "user/session.h"
#include "user/window.h"

namespace win16::user {

namespace {

void EndSession(int) {
  std::vector<HWND> tops = Desktop().children;
  for (HWND h : tops)
    if (Window* w = FindWindowRecord(h)) SendLocal(*w, WM_QUERYENDSESSION, 0, 0);
  // A signal cannot be refused: the session ends whatever the answers were.
  for (HWND h : tops)
    if (Window* w = FindWindowRecord(h)) SendLocal(*w, WM_ENDSESSION, TRUE, 0);
  std::exit(0);
}

}  // namespace

void InstallSessionEnd() {
  static bool done = false;
  if (done) return;
  done = true;
  SetSessionEndHandler(EndSession);
}

}  // namespace win16::user
