#include "desktop/xsession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace desktoptest {

namespace {

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

XSession::XSession(const std::string& logDir, bool windowManager) : logDir_(logDir) {
  if (access("/usr/bin/Xvfb", X_OK) != 0) return;
  // Xvfb picks a free display itself and writes its number to the given descriptor (stdout).
  server_ = testenv::Start({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                            "-nolisten", "tcp"},
                           {}, logDir_);
  testenv::WaitFor([&] { return testenv::ReadFile(server_.out).find('\n') != std::string::npos; },
                   10000);
  std::string number = Trim(testenv::ReadFile(server_.out));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
  display_ = ":" + number;
  ok_ = true;
  if (!windowManager) return;
  wm_ = Spawn({"/usr/bin/openbox"});
  ok_ = testenv::WaitFor([&] { return Run({"/usr/bin/wmctrl", "-m"}, 2000).find("Openbox") !=
                                      std::string::npos; },
                         10000);
}

XSession::~XSession() {
  if (wm_.pid > 0) {
    testenv::Signal(wm_, SIGTERM);
    testenv::WaitExit(wm_, 2000);
  }
  if (server_.pid > 0) {
    testenv::Signal(server_, SIGTERM);
    testenv::WaitExit(server_, 5000);
  }
}

void XSession::StopServer() {
  testenv::Signal(server_, SIGTERM);
  testenv::WaitExit(server_, 5000);
}

testenv::Process XSession::Spawn(const std::vector<std::string>& argv) {
  return testenv::Start(argv, {{"DISPLAY", display_}}, logDir_);
}

void XSession::PressKeycode(unsigned keycode) {
  KeycodeDown(keycode, true);
  KeycodeDown(keycode, false);
}

void XSession::KeycodeDown(unsigned keycode, bool down) {
  Display* dpy = XOpenDisplay(display_.c_str());
  if (!dpy) return;
  XTestFakeKeyEvent(dpy, keycode, down ? True : False, 0);
  XSync(dpy, False);
  XCloseDisplay(dpy);
}

std::string XSession::Run(const std::vector<std::string>& argv, int timeoutMs) {
  testenv::Process p = Spawn(argv);
  testenv::WaitExit(p, timeoutMs);
  return testenv::ReadFile(p.out);
}

std::string XSession::WaitWindow(const std::vector<std::string>& criteria, int timeoutMs) {
  std::vector<std::string> argv = {"/usr/bin/xdotool", "search", "--onlyvisible"};
  argv.insert(argv.end(), criteria.begin(), criteria.end());
  std::string id;
  testenv::WaitFor(
      [&] {
        std::string out = Run(argv, 2000);
        id = Trim(out.substr(0, out.find('\n')));
        return !id.empty();
      },
      timeoutMs);
  return id;
}

}  // namespace desktoptest
