// The real tinko closed while a clip plays, every way a user or a program closes it: each way
// plays SystemExit and ends tinko with 0. The quit message may be taken by the player's wait
// loop (or a modal loop inside it); it must reach the main loop all the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/xsession.h"
#include "program/tinko_e2e.h"
#include "windows.h"

namespace {

using programtest::Records;
using programtest::SoundRecord;

std::string Big32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A MIDI file of one note held for `seconds` (96 ticks a beat, 120 beats a minute).
std::string HeldNote(int seconds) {
  uint32_t ticks = uint32_t(seconds) * 2 * 96;
  std::string delta;
  for (uint32_t v = ticks, high = 0;; high = 0x80) {
    delta.insert(delta.begin(), char((v & 0x7f) | high));
    if ((v >>= 7) == 0) break;
  }
  std::string track = std::string("\x00\x90\x3c\x64", 4) + delta + std::string("\x80\x3c\x40", 3) +
                      std::string("\x00\xff\x2f\x00", 4);
  return "MThd" + Big32(6) + std::string("\x00\x00\x00\x01\x00\x60", 6) + "MTrk" +
         Big32(uint32_t(track.size())) + track;
}

class CloseE2E : public programtest::TinkoE2E {
 protected:
  void SetUp() override {
    TinkoE2E::SetUp();
    started.reserve(8);  // StartTinko hands out references into it
    if (midiOutGetNumDevs() == 0) GTEST_SKIP() << "no General MIDI SoundFont installed";
    testenv::WriteFile(tune, HeldNote(30));
    programtest::WriteWave(exitTone, 40);
  }
  void WriteIni(const std::string& start, const std::string& appOpen) {
    testenv::WriteFile(win + "/tinko.ini", "[systemsounds]\nSystemStart=" + start +
                                               "\nSystemExit=" + exitTone +
                                               "\n[appsounds]\nAppOpen=" + appOpen + "\n");
  }
  int Count(const std::string& event, const std::string& source) {
    int n = 0;
    for (const SoundRecord& r : Log()) n += r.event == event && r.source == source;
    return n;
  }
  bool TuneStarted(int times) {
    return testenv::WaitFor([&] { return Count("start", tune) >= times; }, 15000);
  }
  // The close took: tinko ended with 0, the tune was cut, SystemExit played `exits` times.
  void ExpectClosed(testenv::Process& tinko, int exits) {
    EXPECT_EQ(testenv::WaitExit(tinko, 15000), 0) << testenv::ReadFile(tinko.err);
    EXPECT_EQ(Count("end", tune), 0) << "the tune was cut short";
    EXPECT_EQ(Count("start", exitTone), exits);
  }

  std::string tune = root / "held note.mid", exitTone = root / "exit.wav";
};

// A close sent (not posted) during the start tune: the window goes at once, and only the quit
// message reaches the wait loop.
TEST_F(CloseE2E, SentCloseDuringTheStartTune) {
  WriteIni(tune, "");
  auto& tinko = StartTinko();
  ASSERT_TRUE(TuneStarted(1)) << testenv::ReadFile(tinko.err);
  EXPECT_EQ(Ctl({"send", "TinkoClass", "WM_CLOSE"}), 0);
  ExpectClosed(tinko, 1);
}

// The About box runs its own loop inside the wait loop; the close arrives there.
TEST_F(CloseE2E, CloseWhileTheAboutBoxIsOpenDuringTheStartTune) {
  WriteIni(tune, "");
  auto& tinko = StartTinko();
  ASSERT_TRUE(TuneStarted(1)) << testenv::ReadFile(tinko.err);
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_SYSCOMMAND", "100"}), 0);
  std::string out;
  ASSERT_TRUE(testenv::WaitFor(
      [&] {
        Ctl({"list"}, &out);
        return out.find("\"About Tinko for Windows\"") != std::string::npos;
      },
      10000))
      << out;
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  ExpectClosed(tinko, 1);
}

// Two windows open: the second clip's wait loop runs inside the first's. The inner one takes
// the close and runs the shutdown sequence; the outer one then meets the quit.
TEST_F(CloseE2E, PostedCloseWithTwoNestedClips) {
  WriteIni("", tune);
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow());
  started.push_back(testenv::Start(
      {testenv::BinPath("win16demo"), "open", "sleep", "700", "open", "sleep", "30000"}, env,
      root.path()));
  ASSERT_TRUE(TuneStarted(2)) << testenv::ReadFile(tinko.err);
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  ExpectClosed(tinko, 2);
}

// Alt+F4 typed on the real keyboard into Tinko's SDL window on an X server, while the start
// tune plays: without a window manager the key reaches the window, whose default handling sends
// the close; a window manager turns it into a close request that is queued, which the wait loop
// takes and answers with the shutdown sequence before the one at the end of the program.
TEST_F(CloseE2E, AltF4IntoTheSdlWindowDuringTheStartTune) {
  for (std::string windowManager : {"", "openbox"}) {
    SCOPED_TRACE(windowManager.empty() ? "no window manager" : windowManager);
    desktoptest::XSession x(root.path(), windowManager);
    if (x.display().empty()) GTEST_SKIP() << "Xvfb cannot start here";
    ASSERT_TRUE(x.ok());
    env["WIN16_DISPLAY"] = "sdl";
    env["DISPLAY"] = x.display();
    programtest::ClearSoundLog(capture);
    WriteIni(tune, "");
    auto& tinko = StartTinko();
    ASSERT_TRUE(TuneStarted(1)) << testenv::ReadFile(tinko.err);
    std::string id = x.WaitWindow({"--pid", std::to_string(tinko.pid)});
    ASSERT_FALSE(id.empty()) << testenv::ReadFile(tinko.err);
    if (!windowManager.empty())
      x.Run({"/usr/bin/xdotool", "windowactivate", "--sync", id});
    else
      x.Run({"/usr/bin/xdotool", "windowfocus", "--sync", id});
    x.Run({"/usr/bin/xdotool", "key", "--clearmodifiers", "alt+F4"});
    ExpectClosed(tinko, windowManager.empty() ? 1 : 2);
  }
}

}  // namespace
