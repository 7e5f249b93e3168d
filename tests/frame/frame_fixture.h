// A headless desktop with one test window class that logs the messages the frame sends.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "win16/gdi.h"
#include "win16/user.h"

namespace frametest {

struct Logged {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A shown, active top-level window of the logging class.
  HWND Make(DWORD style, const char* title, int x, int y, int w, int h, DWORD exStyle = 0);
  // Dispatches everything queued.
  void Pump();
  // Dispatches for `ms` milliseconds, timers included.
  void PumpFor(int ms);
  // Messages of one kind the window procedure received, in order.
  std::vector<Logged> Received(UINT message) const;
  // Screen point of a window-relative point.
  POINT At(HWND hwnd, int x, int y) const;
  void Click(POINT p);

  std::vector<HWND> windows_;
};

// Called (once) from the next WM_TIMER of a logging window: lets a test act inside a modal
// loop, when the loop's own windows exist.
void OnNextTimer(std::function<void()> action);
std::vector<Logged>& Log();
// Saves a window as <name>.png in $WIN16_TEST_SNAPSHOTS (to look at), else in a temporary
// directory; false when it cannot be saved.
bool Snapshot(HWND hwnd, const char* name);

}  // namespace frametest
