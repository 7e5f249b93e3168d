// The x11 desktop driver alone on a private X server: what it reads of key presses that the
// server's own state decides.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <vector>

#include "desktop/xsession.h"
#include "drivers/desktop.h"
#include "support/testenv.h"

namespace {

using win16::drv::DesktopEvent;
using win16::drv::DesktopEventKind;

class DesktopDriver : public testing::Test {
 protected:
  void SetUp() override {
    x = std::make_unique<desktoptest::XSession>(dir.path(), "");
    if (x->display().empty()) GTEST_SKIP() << "Xvfb cannot start here";
    display = std::make_unique<testenv::ScopedEnv>("DISPLAY", x->display().c_str());
    ASSERT_TRUE(win16::drv::kX11Desktop.bootstrap());
    Pump(200);  // connects
  }
  void TearDown() override { win16::drv::kX11Desktop.stop(); }

  // Pumps the driver for `ms`, keeping what it reports.
  void Pump(int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{win16::drv::kX11Desktop.fd(), POLLIN, 0};
      poll(&p, p.fd >= 0 ? 1 : 0, 20);
      win16::drv::kX11Desktop.pump(&events);
    }
  }

  // The key-down events of one scan code seen so far.
  std::vector<DesktopEvent> Downs(unsigned scan) const {
    std::vector<DesktopEvent> found;
    for (const DesktopEvent& e : events)
      if (e.kind == DesktopEventKind::Key && !e.up && e.scan == scan) found.push_back(e);
    return found;
  }

  testenv::TempDir dir;
  testenv::ScopedEnv choice{"WIN16_DESKTOP", "x11"};
  std::unique_ptr<desktoptest::XSession> x;
  std::unique_ptr<testenv::ScopedEnv> display;
  std::vector<DesktopEvent> events;
};

TEST_F(DesktopDriver, KeypadKeysCarryTheServersNumLockState) {
  constexpr unsigned kPad7 = 0x47, kLetterA = 0x1E;
  constexpr unsigned kPad7Keycode = 79, kNumLockKeycode = 77, kAKeycode = 38;
  x->PressKeycode(kPad7Keycode);  // a new server starts unlocked
  x->PressKeycode(kAKeycode);
  x->PressKeycode(kNumLockKeycode);
  x->PressKeycode(kPad7Keycode);
  Pump(300);

  std::vector<DesktopEvent> pad = Downs(kPad7);
  ASSERT_EQ(pad.size(), 2u);
  EXPECT_FALSE(pad[0].extended);
  EXPECT_FALSE(pad[0].numLock);
  EXPECT_TRUE(pad[1].numLock);
  ASSERT_EQ(Downs(kLetterA).size(), 1u);
  EXPECT_FALSE(Downs(kLetterA)[0].numLock);  // asked only for the keypad
}

TEST_F(DesktopDriver, AHeldKeyRepeatsAtTheServersRateUntilReleased) {
  constexpr unsigned kLetterA = 0x1E, kAKeycode = 38;
  x->KeycodeDown(kAKeycode, true);
  Pump(1200);  // the server's default: 660 ms, then 25 a second
  x->KeycodeDown(kAKeycode, false);
  Pump(300);
  size_t held = events.size();
  Pump(200);

  std::vector<DesktopEvent> downs = Downs(kLetterA);
  ASSERT_GE(downs.size(), 5u);
  EXPECT_FALSE(downs[0].repeat);
  for (size_t i = 1; i < downs.size(); ++i) EXPECT_TRUE(downs[i].repeat) << i;
  uint64_t firstRepeatMs = (downs[1].hostTimeNs - downs[0].hostTimeNs) / 1000000;
  EXPECT_GE(firstRepeatMs, 600u);
  EXPECT_LE(downs.size(), 20u);  // (1200 - 660) / 40 + 1, with room for a slow machine
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events.back().up);
  EXPECT_EQ(events.size(), held);  // nothing after the release
}

}  // namespace
