// The real tinko hearing real X clients on a private X server, with openbox, icewm and without
// a window manager: windows opening, changing state, moving and closing, key presses and clicks,
// windows that vanish under a click, and the display going away.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "desktop/e2e_fixture.h"

namespace desktoptest {
namespace {

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? buf : path;
}

// A point in the middle of a window's title bar, from where its client area is on the screen
// (xwininfo) and how tall the window manager's top frame is (_NET_FRAME_EXTENTS).
// The height of the frame above the window's client area, 0 before the window manager framed it.
int FrameTop(XSession& x, const std::string& id) {
  std::string extents = x.Run({"/usr/bin/xprop", "-id", id, "_NET_FRAME_EXTENTS"});
  int frameTop = 0;
  if (size_t eq = extents.find(" = "); eq != std::string::npos) {
    int l = 0, r = 0;
    sscanf(extents.c_str() + eq + 3, "%d, %d, %d", &l, &r, &frameTop);
  }
  return frameTop;
}

std::pair<int, int> TitleBar(XSession& x, const std::string& id) {
  std::string info = x.Run({"/usr/bin/xwininfo", "-id", id});
  auto field = [&](const std::string& text, const char* name) {
    size_t at = text.find(name);
    return at == std::string::npos ? 0 : atoi(text.c_str() + at + strlen(name));
  };
  int left = field(info, "Absolute upper-left X:"), top = field(info, "Absolute upper-left Y:");
  int width = field(info, "Width:");
  return {left + width / 2, top - std::max(FrameTop(x, id), 2) / 2};
}

TEST_F(DesktopE2E, AWindowsLifeUnderOpenboxSoundsInOrder) {
  START_OR_SKIP("openbox");
  WriteIni();
  StartTinko();
  Client({"/usr/bin/xlogo"});
  std::string id = x->WaitWindow({"--class", "XLogo"});
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(WaitEnded(1)) << Diagnosis();
  Wmctrl({"-i", "-r", id, "-b", "add,maximized_vert,maximized_horz"});
  ASSERT_TRUE(WaitEnded(2)) << Diagnosis();
  Wmctrl({"-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"});
  ASSERT_TRUE(WaitEnded(3)) << Diagnosis();
  Xdo({"windowminimize", "--sync", id});
  ASSERT_TRUE(WaitEnded(4)) << Diagnosis();
  Wmctrl({"-i", "-a", id});
  ASSERT_TRUE(WaitEnded(5)) << Diagnosis();
  Wmctrl({"-i", "-c", id});
  EXPECT_EQ(PlayedAfterSettling(6),
            (Keys{"AppOpen", "AppMaximize", "AppUnZoom", "AppMinimize", "AppRestore", "AppClose"}))
      << Diagnosis();
}

TEST_F(DesktopE2E, WithoutAWindowManagerFirstMapOpensAndKeysAndClicksSound) {
  START_OR_SKIP("");
  WriteIni();
  StartTinko();
  testenv::Process& logo = Client({"/usr/bin/xlogo", "-geometry", "200x200+50+50"});
  std::string id = x->WaitWindow({"--class", "XLogo"});
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(WaitEnded(1)) << Diagnosis();
  Xdo({"mousemove", "100", "100"});
  Xdo({"key", "a"});
  ASSERT_TRUE(WaitEnded(2)) << Diagnosis();
  Xdo({"click", "1"});
  ASSERT_TRUE(WaitEnded(3)) << Diagnosis();
  Xdo({"click", "3"});
  ASSERT_TRUE(WaitEnded(4)) << Diagnosis();
  testenv::Signal(logo, SIGTERM);
  testenv::WaitExit(logo, 3000);
  EXPECT_EQ(PlayedAfterSettling(5),
            (Keys{"AppOpen", "KeyClick", "MouseClick", "MouseClick", "AppClose"}))
      << Diagnosis();
}

// xterm resolves through /proc/PID/exe to its real file: that path names its section.
TEST_F(DesktopE2E, AProgramSectionAppliesByExecutablePath) {
  START_OR_SKIP("openbox");
  std::string xterm = RealPath("/usr/bin/xterm");
  WriteIni("[" + xterm + "]\nAppOpen=" + Wave("Program") + "\nAppClose=" + Wave("Program") + "\n");
  StartTinko();
  Client({"/usr/bin/xterm", "-e", "sleep", "60"});
  std::string termId = x->WaitWindow({"--class", "XTerm"});
  ASSERT_FALSE(termId.empty());
  ASSERT_TRUE(WaitEnded(1)) << Diagnosis();
  Client({"/usr/bin/xlogo"});
  ASSERT_FALSE(x->WaitWindow({"--class", "XLogo"}).empty());
  ASSERT_TRUE(WaitEnded(2)) << Diagnosis();
  Wmctrl({"-i", "-c", termId});
  EXPECT_EQ(PlayedAfterSettling(3), (Keys{"Program", "AppOpen", "Program"})) << Diagnosis();
}

// Windows destroyed by the very press that hits them (a normal window, then a pop-up that
// closes on a click) are ordinary missing windows: every opening and closing is heard, every
// click sounds, and Tinko keeps the same two connections to the server throughout.
TEST_F(DesktopE2E, WindowsVanishingUnderClicksCostNothing) {
  START_OR_SKIP("openbox");
  WriteIni();
  StartTinko();
  int connections = x->ConnectionsOf(tinko.pid);
  EXPECT_EQ(connections, 2);
  constexpr int kRounds = 30;
  testenv::Process& vanish = XClient({"vanish", std::to_string(kRounds)});
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_TRUE(WaitLine(vanish, "ready " + std::to_string(i))) << Diagnosis();
    // A normal window is clicked once it is heard: then its closing must be heard too.
    if (i % 2 == 0) {
      ASSERT_TRUE(testenv::WaitFor([&] { return Heard("AppOpen") > size_t(i / 2); }, 5000))
          << Diagnosis();
    }
    Xdo({"mousemove", "200", "170", "click", "1"});
  }
  ASSERT_TRUE(WaitLine(vanish, "done"));
  testenv::WaitFor([&] { return Heard("AppClose") >= kRounds / 2; }, 5000);
  Pause(300);
  EXPECT_EQ(Heard("AppOpen"), size_t(kRounds / 2)) << Diagnosis();
  EXPECT_EQ(Heard("AppClose"), size_t(kRounds / 2)) << Diagnosis();
  EXPECT_EQ(Heard("MouseClick"), size_t(kRounds)) << Diagnosis();
  EXPECT_EQ(x->ConnectionsOf(tinko.pid), connections);
  EXPECT_EQ(testenv::ReadFile(tinko.err).find("lost the X display"), std::string::npos)
      << Diagnosis();
}

// The tests that depend on what a window manager does run under openbox and icewm.
class DesktopWmE2E : public DesktopE2E, public testing::WithParamInterface<const char*> {
 protected:
  // Starts everything with the `moves` client's window open and placed; its id, "" on failure.
  std::string StartWithMovesWindow() {
    if (!Start(GetParam())) return "";
    WriteIni();
    StartTinko();
    commands = root / "commands";
    testenv::WriteFile(commands, "");
    moves = &XClient({"moves", commands});
    if (!WaitLine(*moves, "ready")) return "";
    std::string id = x->WaitWindow({"--name", "^moves$"});
    // A loaded machine frames the window late: clicks meant for the title bar would miss it.
    if (!id.empty()) testenv::WaitFor([&] { return FrameTop(*x, id) > 2; }, 10000);
    Pause(700);  // the window manager's placement settles
    return id;
  }
  // Runs one more command in the `moves` client and waits until it is done.
  bool Command(const std::string& line) {
    sent += line + "\n";
    testenv::WriteFile(commands, sent);
    return WaitLine(*moves, "done " + std::to_string(++count), 3000);
  }

  std::string commands, sent;
  int count = 0;
  testenv::Process* moves = nullptr;
};

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopWmE2E, testing::Values("openbox", "icewm"));

#define MOVES_WINDOW_OR_SKIP(id)                                                        \
  std::string id = StartWithMovesWindow();                                              \
  if (skipped) GTEST_SKIP() << "Xvfb cannot start here; the X11 desktop is not tested"; \
  ASSERT_FALSE(id.empty()) << Diagnosis();

// A quick double click on the title bar maximizes at once: the press is judged where it
// happened (the frame), not where the grown window is when the press is read.
TEST_P(DesktopWmE2E, AClickOnTheFrameIsJudgedWhereItHappened) {
  MOVES_WINDOW_OR_SKIP(id);
  constexpr int kTries = 4;
  for (int i = 0; i < kTries; ++i) {
    auto [tx, ty] = TitleBar(*x, id);
    Xdo({"mousemove", std::to_string(tx), std::to_string(ty), "click", "--repeat", "2", "--delay",
         "60", "1"});
    ASSERT_TRUE(testenv::WaitFor([&] { return Count("AppMaximize") > size_t(i); }, 3000))
        << Diagnosis();
    Wmctrl({"-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"});
    ASSERT_TRUE(testenv::WaitFor([&] { return Count("AppUnZoom") > size_t(i); }, 3000))
        << Diagnosis();
    Pause(600);  // the window manager's placement settles
  }
  EXPECT_EQ(Count("MouseClick"), 0u) << Diagnosis();
  EXPECT_EQ(Count("AppMoveSize"), 0u) << Diagnosis();
}

// AppMoveSize is the user's move or size: a drag on the frame, or a client's request on the
// user's behalf; never a program moving or sizing its own window.
TEST_P(DesktopWmE2E, OnlyTheUsersMoveOrSizeSoundsAppMoveSize) {
  MOVES_WINDOW_OR_SKIP(id);
  ASSERT_TRUE(Command("self 300 250"));
  ASSERT_TRUE(Command("size 350 220"));
  Xdo({"windowmove", id, "260", "200"});
  Pause(700);
  EXPECT_EQ(Count("AppMoveSize"), 0u) << Diagnosis();

  auto [gx, gy] = TitleBar(*x, id);
  Xdo({"mousemove", std::to_string(gx), std::to_string(gy), "mousedown", "1"});
  for (int step = 1; step <= 4; ++step)
    Xdo({"mousemove", std::to_string(gx + step * 15), std::to_string(gy + step * 10)});
  Xdo({"mouseup", "1"});
  ASSERT_TRUE(testenv::WaitFor([&] { return Count("AppMoveSize") == 1; }, 3000)) << Diagnosis();
  Pause(700);
  ASSERT_TRUE(Command("request"));
  EXPECT_TRUE(testenv::WaitFor([&] { return Count("AppMoveSize") == 2; }, 3000)) << Diagnosis();
  Pause(400);
  EXPECT_EQ(Count("AppMoveSize"), 2u) << Diagnosis();
  EXPECT_EQ(Count("MouseClick"), 0u) << Diagnosis();
}

// The server's own auto-repeat, whatever its rate or when it is off, is what is heard: as many
// KeyClicks as a focused window gets presses.
TEST_F(DesktopE2E, KeyClicksFollowTheRepeatsTheServerDelivers) {
  START_OR_SKIP("");
  WriteIni();
  StartTinko();
  std::string counted = root / "presses";
  testenv::Process& keys = XClient({"keys", "38", counted});
  ASSERT_TRUE(WaitLine(keys, "ready"));
  auto presses = [&] { return atoi(testenv::ReadFile(counted).c_str()); };
  struct Setting {
    std::vector<std::string> xset;
    int holdMs;
  } settings[] = {{{"r", "rate", "250", "20"}, 1200}, {{"r", "off"}, 700}};
  int before = 0;
  for (const Setting& s : settings) {
    std::vector<std::string> argv = {"/usr/bin/xset"};
    argv.insert(argv.end(), s.xset.begin(), s.xset.end());
    x->Run(argv);
    x->KeycodeDown(38, true);
    Pause(s.holdMs);
    x->KeycodeDown(38, false);
    testenv::WaitFor([&] { return int(Count("KeyClick")) == presses(); }, 2000);
    Pause(200);
    int delivered = presses() - before;
    SCOPED_TRACE(s.xset.back());
    EXPECT_EQ(int(Count("KeyClick")), presses()) << Diagnosis();
    if (s.xset.back() == "off") {
      EXPECT_EQ(delivered, 1);
    } else
      EXPECT_GT(delivered, 10);  // 20 a second after 250 ms
    before = presses();
  }
}

// The X server going away mid-session is survived; the driver keeps trying to reconnect.
TEST_F(DesktopE2E, LosingTheDisplayIsSurvived) {
  START_OR_SKIP("");
  WriteIni();
  StartTinko();
  Client({"/usr/bin/xlogo"});
  ASSERT_FALSE(x->WaitWindow({"--class", "XLogo"}).empty());
  x->StopServer();
  EXPECT_TRUE(testenv::WaitFor(
      [&] { return testenv::ReadFile(tinko.err).find("lost the X display") != std::string::npos; },
      5000));
  Pause(1500);  // a few reconnection attempts
  EXPECT_EQ(kill(tinko.pid, 0), 0) << Diagnosis();
  testenv::Signal(tinko, SIGTERM);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0) << Diagnosis();
}

// With its window on the display that goes away, Tinko ends as at the end of the session: it
// plays SystemExit and exits 0.
TEST_F(DesktopE2E, LosingTheDisplayOfItsWindowEndsTheSession) {
  START_OR_SKIP("openbox", "sdl");
  WriteIni();
  StartTinko();
  x->StopServer();
  EXPECT_EQ(testenv::WaitExit(tinko, 15000), 0) << Diagnosis();
  bool exitPlayed = false;
  for (const auto& r : programtest::ReadSoundLog(capture))
    exitPlayed |= r.event == "end" && r.source.ends_with("TONE08.WAV");
  EXPECT_TRUE(exitPlayed) << Diagnosis();
}

// A key typed into Tinko's own window is heard by its own input path, not again from X.
TEST_F(DesktopE2E, AKeyIntoTinkosOwnWindowSoundsOnce) {
  START_OR_SKIP("openbox", "sdl");
  WriteIni();
  StartTinko();
  std::string id = x->WaitWindow({"--pid", std::to_string(tinko.pid)});
  ASSERT_FALSE(id.empty());
  Xdo({"windowactivate", "--sync", id});
  Pause(300);
  Xdo({"key", "F5"});
  // Then waits as long as a second sound would take to come.
  EXPECT_EQ(PlayedAfterSettling(1), (Keys{"KeyClick"})) << Diagnosis();
}

}  // namespace
}  // namespace desktoptest
