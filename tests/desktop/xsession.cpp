#include "desktop/xsession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace desktoptest {

namespace {

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

XSession::XSession(const std::string& logDir, const std::string& windowManager) : logDir_(logDir) {
  if (access("/usr/bin/Xvfb", X_OK) != 0) return;
  // Xvfb picks a free display itself and writes its number to the given descriptor (stdout).
  server_ = testenv::Start(
      {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {},
      logDir_);
  testenv::WaitFor([&] { return testenv::ReadFile(server_.out).find('\n') != std::string::npos; },
                   10000);
  std::string number = Trim(testenv::ReadFile(server_.out));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
  display_ = ":" + number;
  ok_ = windowManager.empty() || StartWindowManager(windowManager);
}

XSession::~XSession() {
  for (testenv::Process& wm : wms_) {
    if (wm.pid <= 0) continue;
    testenv::Signal(wm, SIGTERM);
    testenv::WaitExit(wm, 2000);
  }
  if (server_.pid > 0) {
    testenv::Signal(server_, SIGTERM);
    testenv::WaitExit(server_, 5000);
  }
}

bool XSession::StartWindowManager(const std::string& name, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/usr/bin/" + name};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string before = WindowManagerName();
  // Replacing one with the same name: the new one's check window is another.
  std::string checkBefore = Run({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, 2000);
  std::string shown = name == "icewm" ? "IceWM" : "Openbox";
  auto tookTheScreen = [&] {
    if (WindowManagerName().find(shown) == std::string::npos) return false;
    if (before.empty()) return true;
    return Run({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, 2000) != checkBefore;
  };
  // A window manager now and then dies or stalls at its start on a loaded machine: a new one
  // is started in its place rather than failing the test.
  for (int attempt = 0; attempt < 3; ++attempt) {
    testenv::Process wm = Spawn(argv);
    bool died = false;
    bool up = testenv::WaitFor(
        [&] {
          died = waitpid(wm.pid, nullptr, WNOHANG) == wm.pid;
          return died || tookTheScreen();
        },
        15000);
    if (up && !died) {
      wms_.push_back(wm);
      return true;
    }
    wmLog_ += testenv::ReadFile(wm.err);
    if (died) wm.pid = -1;
    testenv::Signal(wm, SIGKILL);
    testenv::WaitExit(wm, 2000);
  }
  return false;
}

void XSession::StopWindowManager(bool kill) {
  if (wms_.empty()) return;
  testenv::Process wm = wms_.back();
  wms_.pop_back();
  testenv::Signal(wm, kill ? SIGKILL : SIGTERM);
  testenv::WaitExit(wm, 5000);
}

std::string XSession::WindowManagerName() {
  std::string out = Run({"/usr/bin/wmctrl", "-m"}, 2000);
  if (out.rfind("Name: ", 0) != 0) return {};
  return Trim(out.substr(6, out.find('\n') - 6));
}

int XSession::ConnectionsOf(int pid) {
  std::string out = Run({testenv::BinPath("desktop_xclient"), "clients", std::to_string(pid)});
  return out.empty() ? -1 : atoi(out.c_str());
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
