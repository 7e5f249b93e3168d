// Without an audio device: MIDI cannot open, and a clip plays its picture in silence, timed by
// the wall clock.
#include <gtest/gtest.h>

#include <chrono>

#include "mcitest.h"
#include "windows.h"

using namespace mcitest;

namespace {

TEST(NoSound, MidiCannotOpen) {
  EXPECT_EQ(Mci("open " + Medium("tune.mid", "tune.mid") + " alias doit"), MCIERR_HARDWARE);
  EXPECT_EQ(Status("doit"), "");
}

TEST(NoSound, ClipPlaysSilentlyOnTheWallClock) {
  ASSERT_EQ(Mci("open " + Medium("clip.avi", "clip.avi") + " alias doit"), 0u);
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Mci("play doit"), 0u);
  HWND hwnd = FindWindow("AVIWnd", "clip.avi");
  ASSERT_NE(hwnd, HWND(0));
  HDC hdc = GetDC(hwnd);
  bool drawn = false;
  auto limit = start + std::chrono::seconds(5);
  while (Status("doit") == "playing" && std::chrono::steady_clock::now() < limit) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    drawn = drawn || GetPixel(hdc, 2, 60) != RGB(0, 0, 0);
  }
  ReleaseDC(hwnd, hdc);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(drawn);
  EXPECT_EQ(Status("doit"), "stopped");
  EXPECT_EQ(Status("doit", "position"), "1000");
  EXPECT_GT(seconds, 0.9);  // it kept time rather than racing through the frames
  EXPECT_LT(seconds, 4.0);
  EXPECT_EQ(Mci("close doit"), 0u);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
