// A private X server for a test: Xvfb on a free display, optionally with a window manager
// (openbox, icewm), and the helpers that drive real X clients with xdotool and wmctrl.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/testenv.h"

namespace desktoptest {

class XSession {
 public:
  // Starts Xvfb and the window manager named (none when empty); ok() is false when Xvfb or the
  // window manager cannot start.
  XSession(const std::string& logDir, const std::string& windowManager);
  ~XSession();
  bool ok() const { return ok_; }
  const std::string& display() const { return display_; }
  // Ends the X server, as when the desktop session goes away.
  void StopServer();
  // Starts a window manager ("openbox", "icewm") with extra arguments (--replace...) and waits
  // until it has taken the screen; false when it did not in time.
  bool StartWindowManager(const std::string& name, const std::vector<std::string>& args = {});
  // Ends the window manager started last (SIGTERM, or SIGKILL when `kill`).
  void StopWindowManager(bool kill = false);
  // The name the running window manager gives (wmctrl -m), "" for none.
  std::string WindowManagerName();
  // What the window managers that failed to start printed.
  const std::string& windowManagerLog() const { return wmLog_; }
  // How many X connections the process `pid` holds, as the server counts them.
  int ConnectionsOf(int pid);
  // Presses and releases an X keycode through XTEST, leaving the modifiers as they are (xdotool
  // changes them to reach a keysym).
  void PressKeycode(unsigned keycode);
  void KeycodeDown(unsigned keycode, bool down);
  // Runs a tool (xdotool, wmctrl...) to its end; returns its stdout.
  std::string Run(const std::vector<std::string>& argv, int timeoutMs = 10000);
  // Starts a client that keeps running.
  testenv::Process Spawn(const std::vector<std::string>& argv);
  // The first visible window that `xdotool search <criteria>` finds ("--class", "XLogo" or
  // "--pid", "123"), "" when none shows up in time.
  std::string WaitWindow(const std::vector<std::string>& criteria, int timeoutMs = 10000);

 private:
  std::string logDir_;
  std::string display_;
  bool ok_ = false;
  testenv::Process server_;
  std::vector<testenv::Process> wms_;
  std::string wmLog_;
};

}  // namespace desktoptest
