// The real tinko hearing other programs on the platform: win16demo (and copies of it under
// other names) opens, sizes, moves and closes windows, shows message boxes, types and clicks
// while Tinko runs, and the sound log holds each event's own test wave, in order.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program/programenv.h"
#include "support/testenv.h"

namespace {

using programtest::ReadSoundLog;

const char* const kAppKeys[] = {"AppOpen",      "AppClose",        "AppMaximize", "AppMinimize",
                                "AppRestore",   "AppUnZoom",       "AppMoveSize", "IconHand",
                                "IconQuestion", "IconExclamation", "IconAsterisk"};

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? buf : path;
}

class EventsE2E : public testing::Test {
 protected:
  void SetUp() override {
    mkdir(run.c_str(), 0700);
    mkdir(win.c_str(), 0755);
    mkdir(sounds.c_str(), 0755);
    // Other tests crash processes of this user on purpose; Tinko would hear them.
    env = {{"WIN16_DISPLAY", "headless"},
           {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},
           {"WIN16_WINDIR", win},
           {"WIN16_FAULTS", "none"}};
    for (const char* key : kAppKeys) programtest::WriteWave(Wave(key), 40);
    programtest::WriteWave(Wave("KeyClick"), 40);
    programtest::WriteWave(Wave("MouseClick"), 40);
    programtest::WriteWave(Wave("Program"), 40);
  }
  void TearDown() override {
    for (auto& p : started)
      if (p.pid > 0) testenv::WaitExit(p, 0);
  }

  std::string Wave(const std::string& key) const { return sounds + "/" + key + ".wav"; }
  // Every application key to its own wave, plus `extra` lines.
  void WriteIni(const std::string& extra = "") {
    std::string ini = "[appsounds]\n";
    for (const char* key : kAppKeys) ini += std::string(key) + "=" + Wave(key) + "\n";
    testenv::WriteFile(win + "/tinko.ini", ini + extra);
  }

  // Starts Tinko and waits for its window and the end of its start sound, so the next sound
  // is not refused.
  testenv::Process& StartTinko() {
    started.push_back(testenv::Start({testenv::BinPath("tinko")}, env, root.path()));
    testenv::Process ctl = testenv::Start(
        {testenv::BinPath("win16ctl"), "wait", "TinkoClass", "10000"}, env, root.path());
    EXPECT_EQ(testenv::WaitExit(ctl, 15000), 0) << testenv::ReadFile(started.back().err);
    testenv::WaitFor([&] { return Ended("TONE01.WAV"); }, 3000);
    return started.back();
  }
  bool Ended(const std::string& file) {
    for (const auto& r : ReadSoundLog(capture))
      if (r.event == "end" && r.source.ends_with("/" + file)) return true;
    return false;
  }
  // Runs win16demo (or a copy) to its end.
  void Demo(const std::vector<std::string>& commands,
            const std::string& binary = testenv::BinPath("win16demo")) {
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), commands.begin(), commands.end());
    testenv::Process p = testenv::Start(argv, env, root.path());
    ASSERT_EQ(testenv::WaitExit(p, 30000), 0) << testenv::ReadFile(p.err);
  }
  // The keys whose waves started (or were refused), in log order.
  std::vector<std::string> Played() {
    std::vector<std::string> keys;
    for (const auto& r : ReadSoundLog(capture))
      if ((r.event == "start" || r.event == "refused") && r.source.starts_with(sounds + "/"))
        keys.push_back(r.source.substr(sounds.size() + 1, r.source.size() - sounds.size() - 5));
    return keys;
  }
  std::vector<std::string> PlayedAfterSettling(size_t expected) {
    testenv::WaitFor([&] { return Played().size() >= expected; }, 5000);
    usleep(300 * 1000);  // nothing more may follow
    return Played();
  }
  // A copy of win16demo under `name`, beside the platform library it needs.
  std::string DemoCopy(const std::string& name) {
    std::string dir = root / ("copy-" + name);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(testenv::BinPath("win16demo"), dir + "/" + name);
    std::filesystem::create_symlink(testenv::BinPath("libwin16.so"), dir + "/libwin16.so");
    return dir + "/" + name;
  }

  testenv::TempDir root;
  std::string run = root / "run", win = root / "win", capture = root / "capture",
              sounds = root / "sounds";
  std::map<std::string, std::string> env;
  std::vector<testenv::Process> started;
};

using Keys = std::vector<std::string>;

TEST_F(EventsE2E, AnotherProgramsWindowLifeSoundsInOrder) {
  WriteIni();
  StartTinko();
  Demo({"open",  "sleep", "200",      "maximize", "sleep", "200",     "restore",
        "sleep", "200",   "minimize", "sleep",    "200",   "restore", "sleep",
        "200",   "move",  "sleep",    "200",      "close", "sleep",   "200"});
  EXPECT_EQ(PlayedAfterSettling(7), (Keys{"AppOpen", "AppMaximize", "AppUnZoom", "AppMinimize",
                                          "AppRestore", "AppMoveSize", "AppClose"}));
}

TEST_F(EventsE2E, MessageBoxIconsSoundTheirKeys) {
  WriteIni();
  StartTinko();
  Demo({"msgbox", "hand", "msgbox", "question", "msgbox", "exclamation", "msgbox", "asterisk"});
  EXPECT_EQ(PlayedAfterSettling(4),
            (Keys{"IconHand", "IconQuestion", "IconExclamation", "IconAsterisk"}));
}

TEST_F(EventsE2E, KeyPressesAndClicksSoundOncePerPress) {
  WriteIni("[systemsounds]\nKeyClick=" + Wave("KeyClick") + "\nMouseClick=" + Wave("MouseClick") +
           "\n[Settings]\nENABLED=FALSE\n");
  StartTinko();
  // With sounds switched off only the clicks and keys sound, which do not ask ENABLED.
  Demo({"open", "sleep", "200", "key", "sleep", "200", "click", "sleep", "200", "key", "sleep",
        "200"});
  EXPECT_EQ(PlayedAfterSettling(3), (Keys{"KeyClick", "MouseClick", "KeyClick"}));
}

TEST_F(EventsE2E, TheProgramsOwnSectionSteersItsEvents) {
  std::string demo = RealPath(testenv::BinPath("win16demo"));
  WriteIni("[" + demo + "]\nAppOpen=" + Wave("Program") + "\n");
  StartTinko();
  // AppClose is missing from the section, which silences it for this program.
  Demo({"open", "sleep", "200", "close", "sleep", "200"});
  EXPECT_EQ(PlayedAfterSettling(1), (Keys{"Program"}));
}

TEST_F(EventsE2E, ExcludedModulesStaySilentInAnyCase) {
  WriteIni();
  StartTinko();
  const struct {
    const char* name;
    Keys played;
  } rows[] = {{"MMTASK.TSK", {}},
              {"mciavi.drv", {}},
              {"OleSrvr.Dll", {}},
              {"NOTEPAD.EXE", {"AppOpen", "AppClose"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    programtest::ClearSoundLog(capture);
    Demo({"open", "sleep", "200", "close", "sleep", "200"}, DemoCopy(row.name));
    EXPECT_EQ(PlayedAfterSettling(row.played.size()), row.played);
  }
}

TEST_F(EventsE2E, TinkoDoesNotStartWithoutItsHookLibrary) {
  std::string dir = root / "nolib";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(testenv::BinPath("tinko"), dir + "/tinko");
  std::filesystem::create_symlink(testenv::BinPath("libwin16.so"), dir + "/libwin16.so");
  testenv::Process p = testenv::Start({dir + "/tinko"}, env, root.path());
  EXPECT_EQ(testenv::WaitExit(p, 10000), 1);
  EXPECT_NE(testenv::ReadFile(p.err).find("VORNAX"), std::string::npos) << testenv::ReadFile(p.err);
  EXPECT_TRUE(ReadSoundLog(capture).empty()) << "it played a sound";
  EXPECT_FALSE(testenv::FileExists(win + "/tinko.ini")) << "WinMain ran";
}

}  // namespace
