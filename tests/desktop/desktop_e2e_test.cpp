// The real tinko hearing real X clients on a private X server, with openbox and without a
// window manager: windows opening, changing state, moving and closing, key presses and clicks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "desktop/xsession.h"
#include "program/programenv.h"
#include "support/testenv.h"

namespace {

using Keys = std::vector<std::string>;
const char* const kKeys[] = {"AppOpen",    "AppClose",   "AppMaximize", "AppMinimize",
                             "AppRestore", "AppUnZoom",  "AppMoveSize", "KeyClick",
                             "MouseClick", "Program"};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? buf : path;
}

class DesktopE2E : public testing::Test {
 protected:
  // False when Xvfb cannot start (the test is then skipped) or openbox did not come up.
  bool Start(bool windowManager, const std::string& displayDriver = "headless") {
    x = std::make_unique<desktoptest::XSession>(root.path(), windowManager);
    if (x->display().empty()) {
      skipped = true;
      return false;
    }
    if (!x->ok()) {
      ADD_FAILURE() << "openbox did not start on " << x->display();
      return false;
    }
    mkdir(run.c_str(), 0700);
    mkdir(win.c_str(), 0755);
    mkdir(sounds.c_str(), 0755);
    for (const char* key : kKeys) programtest::WriteWave(Wave(key), 30);
    env = {{"WIN16_DISPLAY", displayDriver}, {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},         {"WIN16_WINDIR", win},
           {"DISPLAY", x->display()},        {"WIN16_TRACE", "hook"},
           {"WIN16_TRACE_FILE", root / "trace.log"},
           {"WIN16_FAULTS", "none"}};  // other tests crash processes of this user on purpose
    return true;
  }
  void TearDown() override {
    if (tinko.pid > 0) {
      testenv::Signal(tinko, SIGTERM);
      testenv::WaitExit(tinko, 5000);
    }
    for (auto& c : clients) {
      if (c.pid <= 0) continue;
      testenv::Signal(c, SIGTERM);
      testenv::WaitExit(c, 2000);
    }
  }

  // What to look at when a test fails: Tinko's errors, its hook calls and the sound log.
  std::string Diagnosis() const {
    return testenv::ReadFile(tinko.err) + "\n--- hooks\n" + testenv::ReadFile(root / "trace.log") +
           "\n--- sounds\n" + testenv::ReadFile(capture + "/sound.log");
  }
  std::string Wave(const std::string& key) const { return sounds + "/" + key + ".wav"; }
  void WriteIni(const std::string& extra) {
    std::string ini = "[appsounds]\n";
    for (int i = 0; i < 7; ++i) ini += std::string(kKeys[i]) + "=" + Wave(kKeys[i]) + "\n";
    ini += "[systemsounds]\nKeyClick=" + Wave("KeyClick") + "\nMouseClick=" + Wave("MouseClick") +
           "\n";
    testenv::WriteFile(win + "/tinko.ini", ini + extra);
  }
  void StartTinko() {
    tinko = testenv::Start({testenv::BinPath("tinko")}, env, root.path());
    testenv::Process ctl = testenv::Start(
        {testenv::BinPath("win16ctl"), "wait", "TinkoClass", "10000"}, env, root.path());
    ASSERT_EQ(testenv::WaitExit(ctl, 15000), 0) << Diagnosis();
    testenv::WaitFor([&] { return !Played().empty() || StartEnded(); }, 3000);
    Pause(500);  // the desktop driver connects and takes stock of the windows already there
    testenv::WaitFor([&] { return StartEnded(); }, 3000);
  }
  bool StartEnded() {
    for (const auto& r : programtest::ReadSoundLog(capture))
      if (r.event == "end" && r.source.ends_with("TONE01.WAV")) return true;
    return false;
  }
  // The test waves that started, by key, in order.
  Keys Played() {
    Keys keys;
    for (const auto& r : programtest::ReadSoundLog(capture)) {
      if (r.event != "start" || !r.source.starts_with(sounds)) continue;
      std::string name = r.source.substr(sounds.size() + 1);
      keys.push_back(name.substr(0, name.size() - 4));
    }
    return keys;
  }
  Keys PlayedAfterSettling(size_t expected) {
    testenv::WaitFor([&] { return Played().size() >= expected; }, 8000);
    Pause(400);
    return Played();
  }
  testenv::Process& Client(const std::vector<std::string>& argv) {
    clients.push_back(x->Spawn(argv));
    return clients.back();
  }
  void Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    x->Run(argv);
  }
  void Wmctrl(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/wmctrl"};
    argv.insert(argv.end(), args.begin(), args.end());
    x->Run(argv);
  }

  testenv::TempDir root;
  std::string run = root / "run", win = root / "win", capture = root / "capture",
              sounds = root / "sounds";
  std::map<std::string, std::string> env;
  std::unique_ptr<desktoptest::XSession> x;
  testenv::Process tinko;
  std::vector<testenv::Process> clients;
  bool skipped = false;
};

#define START_OR_SKIP(...)                                                      \
  if (!Start(__VA_ARGS__)) {                                                   \
    if (skipped) GTEST_SKIP() << "Xvfb cannot start here; the X11 desktop is not tested"; \
    return;                                                                    \
  }

TEST_F(DesktopE2E, AWindowsLifeUnderOpenboxSoundsInOrder) {
  START_OR_SKIP(true);
  WriteIni("");
  StartTinko();
  Client({"/usr/bin/xlogo"});
  std::string id = x->WaitWindow({"--class", "XLogo"});
  ASSERT_FALSE(id.empty());
  Pause(800);
  Wmctrl({"-i", "-r", id, "-b", "add,maximized_vert,maximized_horz"});
  Pause(800);
  Wmctrl({"-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"});
  Pause(800);
  Xdo({"windowminimize", "--sync", id});
  Pause(800);
  Wmctrl({"-i", "-a", id});
  Pause(800);
  Xdo({"windowmove", id, "200", "150"});
  Xdo({"windowmove", id, "220", "170"});
  Pause(800);
  Wmctrl({"-i", "-c", id});
  EXPECT_EQ(PlayedAfterSettling(7), (Keys{"AppOpen", "AppMaximize", "AppUnZoom", "AppMinimize",
                                          "AppRestore", "AppMoveSize", "AppClose"}))
      << Diagnosis();
}

TEST_F(DesktopE2E, WithoutAWindowManagerFirstMapOpensAndKeysAndClicksSound) {
  START_OR_SKIP(false);
  WriteIni("");
  StartTinko();
  testenv::Process& logo = Client({"/usr/bin/xlogo", "-geometry", "200x200+50+50"});
  std::string id = x->WaitWindow({"--class", "XLogo"});
  ASSERT_FALSE(id.empty());
  Pause(600);
  Xdo({"mousemove", "100", "100"});
  Xdo({"key", "a"});
  Pause(200);
  Xdo({"click", "1"});
  Pause(200);
  Xdo({"click", "3"});
  Pause(200);
  testenv::Signal(logo, SIGTERM);
  testenv::WaitExit(logo, 3000);
  EXPECT_EQ(PlayedAfterSettling(5),
            (Keys{"AppOpen", "KeyClick", "MouseClick", "MouseClick", "AppClose"}))
      << Diagnosis();
}

// xterm resolves through /proc/PID/exe to its real file: that path names its section.
TEST_F(DesktopE2E, AProgramSectionAppliesByExecutablePath) {
  START_OR_SKIP(true);
  std::string xterm = RealPath("/usr/bin/xterm");
  WriteIni("[" + xterm + "]\nAppOpen=" + Wave("Program") + "\nAppClose=" + Wave("Program") + "\n");
  StartTinko();
  Client({"/usr/bin/xterm", "-e", "sleep", "60"});
  std::string termId = x->WaitWindow({"--class", "XTerm"});
  ASSERT_FALSE(termId.empty());
  Pause(800);
  Client({"/usr/bin/xlogo"});
  ASSERT_FALSE(x->WaitWindow({"--class", "XLogo"}).empty());
  Pause(800);
  Wmctrl({"-i", "-c", termId});
  EXPECT_EQ(PlayedAfterSettling(3), (Keys{"Program", "AppOpen", "Program"}))
      << Diagnosis();
}

// The X server going away mid-session is survived; the driver keeps trying to reconnect.
TEST_F(DesktopE2E, LosingTheDisplayIsSurvived) {
  START_OR_SKIP(false);
  WriteIni("");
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

// A key typed into Tinko's own window is heard by its own input path, not again from X.
TEST_F(DesktopE2E, AKeyIntoTinkosOwnWindowSoundsOnce) {
  START_OR_SKIP(true, "sdl");
  WriteIni("");
  StartTinko();
  std::string id = x->WaitWindow({"--pid", std::to_string(tinko.pid)});
  ASSERT_FALSE(id.empty());
  Xdo({"windowactivate", "--sync", id});
  Pause(300);
  Xdo({"key", "F5"});
  // Waits as long as a second sound would take to come.
  EXPECT_EQ(PlayedAfterSettling(2), (Keys{"KeyClick"})) << Diagnosis();
}

}  // namespace
