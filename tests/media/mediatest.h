// Shared by the media tests: the generated tune and clip copied under any name, the MCI
// commands the program sent (from the sound trace), and a stand-in main window whose timers
// run test code inside the players' wait loops.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "program/inprocess.h"

namespace mediatest {

// Copies build/data/media/`file` to `relative` below a fresh directory of the test; `relative`
// may hold blanks, quotes and subdirectories.
std::string Medium(const std::string& file, const std::string& relative);
// A copy of `file` whose full path is exactly `length` characters long.
std::string MediumOfLength(const std::string& file, size_t length);

// MCI commands sent since the last ForgetMci, e.g. "close doit".
std::vector<std::string> MciSent();
void ForgetMci();

class MediaTest : public programtest::InProcessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `what` once, `ms` after now, from the message loop (the players' wait loops included).
  void After(int ms, std::function<void()> what);
  // Starts of the sound log of one voice ("midi", "video", "wave"), as their sources.
  std::vector<std::string> Sources(const std::string& event, const std::string& voice) const;

  HWND window_ = 0;                      // the stand-in main window, also g_hwndMain
  std::vector<UINT> seen_;               // messages the stand-in window received, but timers
  std::function<void(UINT)> onMessage_;  // called as each is received
};

}  // namespace mediatest
