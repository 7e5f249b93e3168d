// The real tinko on a private X server with real X clients: what the end-to-end desktop tests
// share. Each test's sounds are test waves named after their event keys, so the sound log reads
// as the list of events heard.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/xsession.h"
#include "program/programenv.h"
#include "support/testenv.h"

namespace desktoptest {

using Keys = std::vector<std::string>;
inline const char* const kKeys[] = {"AppOpen",    "AppClose",  "AppMaximize", "AppMinimize",
                                    "AppRestore", "AppUnZoom", "AppMoveSize", "KeyClick",
                                    "MouseClick", "Program"};

inline void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class DesktopE2E : public testing::Test {
 protected:
  // False when Xvfb cannot start (the test is then skipped) or the window manager did not come
  // up. `windowManager`: "openbox", "icewm", or "" for none.
  bool Start(const std::string& windowManager, const std::string& displayDriver = "headless") {
    x = std::make_unique<XSession>(root.path(), windowManager);
    if (x->display().empty()) {
      skipped = true;
      return false;
    }
    if (!x->ok()) {
      ADD_FAILURE() << windowManager << " did not start on " << x->display() << "\n"
                    << x->windowManagerLog();
      return false;
    }
    mkdir(run.c_str(), 0700);
    mkdir(win.c_str(), 0755);
    mkdir(sounds.c_str(), 0755);
    for (const char* key : kKeys) programtest::WriteWave(Wave(key), 30);
    env = {{"WIN16_DISPLAY", displayDriver},
           {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},
           {"WIN16_WINDIR", win},
           {"DISPLAY", x->display()},
           {"WIN16_TRACE", "hook"},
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
  void WriteIni(const std::string& extra = "") {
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
    // The desktop driver has taken stock of the windows already there once it holds its
    // connections; the start sound has ended by then or soon after.
    testenv::WaitFor([&] { return x->ConnectionsOf(tinko.pid) >= 2; }, 3000);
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
  // Waits until `n` test waves have played to their end: a window event's sound yields to one
  // still playing, so the next event waits for this.
  bool WaitEnded(size_t n, int timeoutMs = 5000) {
    auto ended = [&] {
      size_t count = 0;
      for (const auto& r : programtest::ReadSoundLog(capture))
        count += r.event == "end" && r.source.starts_with(sounds);
      return count;
    };
    return testenv::WaitFor([&] { return ended() >= n; }, timeoutMs);
  }
  // How often the dispatcher tried to play `key`'s sound: started, or refused because another
  // sound was playing (a window event's sound yields). Second attempts are not counted.
  size_t Heard(const std::string& key) {
    size_t n = 0;
    for (const auto& r : programtest::ReadSoundLog(capture))
      if ((r.event == "start" || r.event == "refused") && r.source == Wave(key) &&
          (r.flags == 0x11 || r.flags == 3))
        ++n;
    return n;
  }
  size_t Count(const std::string& key) {
    Keys played = Played();
    return size_t(std::count(played.begin(), played.end(), key));
  }
  // Waits for `expected` sounds, then as long as a further one would take to come.
  Keys PlayedAfterSettling(size_t expected, int settleMs = 400) {
    testenv::WaitFor([&] { return Played().size() >= expected; }, 8000);
    Pause(settleMs);
    return Played();
  }
  testenv::Process& Client(const std::vector<std::string>& argv) {
    clients.push_back(x->Spawn(argv));
    return clients.back();
  }
  testenv::Process& XClient(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {testenv::BinPath("desktop_xclient")};
    argv.insert(argv.end(), args.begin(), args.end());
    return Client(argv);
  }
  // Waits until a client's stdout holds `line`.
  bool WaitLine(const testenv::Process& p, const std::string& line, int timeoutMs = 10000) {
    return testenv::WaitFor(
        [&] { return testenv::ReadFile(p.out).find(line + "\n") != std::string::npos; }, timeoutMs);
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
  std::unique_ptr<XSession> x;
  testenv::Process tinko;
  std::deque<testenv::Process> clients;  // references to them stay valid
  bool skipped = false;
};

#define START_OR_SKIP(...)                                                                \
  if (!Start(__VA_ARGS__)) {                                                              \
    if (skipped) GTEST_SKIP() << "Xvfb cannot start here; the X11 desktop is not tested"; \
    return;                                                                               \
  }

}  // namespace desktoptest
