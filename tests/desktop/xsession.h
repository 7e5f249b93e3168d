// A private X server for a test: Xvfb on a free display, optionally with openbox, and the
// helpers that drive real X clients with xdotool and wmctrl.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/testenv.h"

namespace desktoptest {

class XSession {
 public:
  // Starts Xvfb (and openbox when `windowManager`); ok() is false when Xvfb cannot start.
  XSession(const std::string& logDir, bool windowManager);
  ~XSession();
  bool ok() const { return ok_; }
  const std::string& display() const { return display_; }
  // Ends the X server, as when the desktop session goes away.
  void StopServer();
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
  testenv::Process server_, wm_;
};

}  // namespace desktoptest
