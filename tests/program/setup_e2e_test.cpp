// The real tinko, win16ctl and win16demo: a program's own sounds chosen through
// Application..., and a random directory set through Random... and heard over several events.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programenv.h"
#include "support/testenv.h"

namespace {

using programtest::ReadSoundLog;

std::string Real(const std::string& path) { return std::filesystem::canonical(path).string(); }

class SetupE2E : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& dir : {run, win, sounds, apps}) mkdir(dir.c_str(), 0700);
    env = {{"WIN16_DISPLAY", "headless"}, {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},      {"WIN16_WINDIR", win},
           {"WIN16_FAULTS", "none"},      {"WIN16_DESKTOP", "none"}};
  }
  void TearDown() override {
    for (auto& p : started)
      if (p.pid > 0) testenv::WaitExit(p, 0);
  }

  int Ctl(const std::vector<std::string>& args, std::string* out = nullptr) {
    std::vector<std::string> argv = {testenv::BinPath("win16ctl")};
    argv.insert(argv.end(), args.begin(), args.end());
    testenv::Process p = testenv::Start(argv, env, root.path());
    int code = testenv::WaitExit(p, 15000);
    if (out) *out = testenv::ReadFile(p.out);
    return code;
  }
  // The handle of a shown top-level window with this title, waited for; "" when none comes.
  std::string Window(const std::string& title) {
    std::string found;
    testenv::WaitFor(
        [&] {
          std::string list;
          Ctl({"list"}, &list);
          std::istringstream lines(list);
          for (std::string line; std::getline(lines, line);)
            if (line.find(" \"" + title + "\" ") != std::string::npos &&
                line.find(" visible") != std::string::npos)
              found = line.substr(0, line.find(' '));
          return !found.empty();
        },
        10000);
    return found;
  }
  bool Gone(const std::string& title) {
    return testenv::WaitFor(
        [&] {
          std::string list;
          Ctl({"list"}, &list);
          return list.find(" \"" + title + "\" ") == std::string::npos;
        },
        10000);
  }
  std::vector<std::string> Items(const std::string& list) {
    std::string out;
    Ctl({"items", list}, &out);
    std::vector<std::string> items;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) items.push_back(line.substr(2));
    return items;
  }
  // Tinko, started in `root`, once its window is there and its start sound has ended.
  void StartTinko() {
    started.push_back(testenv::Start({testenv::BinPath("tinko")}, env, root.path()));
    ASSERT_EQ(Ctl({"wait", "TinkoClass", "15000"}), 0) << testenv::ReadFile(started.back().err);
    testenv::WaitFor([&] { return Sounds("end", "TONE01.WAV") > 0; }, 5000);
    std::string children;
    Ctl({"children", "TinkoClass"}, &children);
    dialog = children.substr(0, children.find(' '));
  }
  int Sounds(const std::string& event, const std::string& file) {
    int n = 0;
    for (const auto& r : ReadSoundLog(capture))
      if (r.event == event && r.source.ends_with("/" + file)) ++n;
    return n;
  }
  std::string TinkoDirectory() {
    return std::filesystem::read_symlink("/proc/" + std::to_string(started[0].pid) + "/cwd");
  }
  // Runs a program that opens a window and closes it; Tinko hears it.
  void Demo(const std::string& binary) {
    testenv::Process p =
        testenv::Start({binary, "open", "sleep", "100", "close"}, env, root.path());
    ASSERT_EQ(testenv::WaitExit(p, 30000), 0) << testenv::ReadFile(p.err);
  }
  // The sound file browser of the main dialog assigns by the user's selection.
  std::string Ini() { return testenv::ReadFile(win + "/tinko.ini"); }

  testenv::TempDir root;
  std::string run = root / "run", win = root / "win", capture = root / "capture",
              sounds = root / "sounds", apps = root / "apps";
  std::map<std::string, std::string> env;
  std::vector<testenv::Process> started;
  std::string dialog;  // the main dialog
};

TEST_F(SetupE2E, ApplicationChoosesAProgramThroughALinkAndItsWindowsSoundItsOwnSounds) {
  std::filesystem::copy_file(testenv::BinPath("win16demo"), apps + "/mydemo");
  std::filesystem::create_symlink(testenv::BinPath("libwin16.so"), apps + "/libwin16.so");
  std::filesystem::create_symlink("mydemo", apps + "/mydemo-link");
  StartTinko();
  std::string before = TinkoDirectory();

  ASSERT_EQ(Ctl({"press", dialog, "206"}), 0);
  std::string chooser = Window("Choose Application");
  ASSERT_FALSE(chooser.empty());
  EXPECT_EQ(Items(chooser + ":1136"), std::vector<std::string>{"Program Files"});
  ASSERT_EQ(Ctl({"type", chooser, apps + "\r"}), 0);
  ASSERT_TRUE(testenv::WaitFor(
      [&] {
        std::vector<std::string> files = Items(chooser + ":1120");
        return std::find(files.begin(), files.end(), "mydemo-link") != files.end();
      },
      10000));
  Ctl({"screenshot", chooser, SETUP_E2E_OUT "/choose-application.png"});
  ASSERT_EQ(Ctl({"select", chooser + ":1120", "mydemo-link"}), 0);
  ASSERT_EQ(Ctl({"press", chooser, "1"}), 0);
  ASSERT_TRUE(Gone("Choose Application"));
  EXPECT_EQ(TinkoDirectory(), before) << "the current directory is put back";

  std::string section = Real(apps + "/mydemo");
  EXPECT_EQ(Items(dialog + ":200").size(), 7u);
  ASSERT_EQ(Ctl({"select", dialog + ":200", "Application Start"}), 0);
  ASSERT_EQ(Ctl({"select", dialog + ":202", "TONE05.WAV"}), 0);
  ASSERT_TRUE(testenv::WaitFor(
      [&] { return Ini().find("[" + section + "]\nAppOpen=") != std::string::npos; }, 10000))
      << Ini();
  Demo(apps + "/mydemo-link");
  EXPECT_TRUE(testenv::WaitFor([&] { return Sounds("start", "TONE05.WAV") == 1; }, 10000));
  testenv::WaitFor([&] { return Sounds("end", "TONE05.WAV") == 1; }, 5000);
  int generic = Sounds("start", "TONE01.WAV");
  Demo(testenv::BinPath("win16demo"));  // another program keeps the generic sounds
  EXPECT_TRUE(
      testenv::WaitFor([&] { return Sounds("start", "TONE01.WAV") == generic + 1; }, 10000));
  EXPECT_EQ(Sounds("start", "TONE05.WAV"), 1);
}

TEST_F(SetupE2E, RandomSetsADirectoryWhoseFilesSoundInTurnAndNoneFromElsewhere) {
  for (const char* name : {"one.wav", "two.wav", "three.wav"})
    programtest::WriteWave(sounds + "/" + name, 60);
  programtest::WriteWave(root / "elsewhere.wav", 60);
  env["HOME"] = Real(sounds);
  StartTinko();

  ASSERT_EQ(Ctl({"press", dialog, "214"}), 0);
  std::string which = Window("Choose Random Directory");
  ASSERT_FALSE(which.empty());
  Ctl({"screenshot", which, SETUP_E2E_OUT "/which.png"});
  ASSERT_EQ(Ctl({"press", which, "1001"}), 0);  // Random Directory Four
  ASSERT_EQ(Ctl({"press", which, "1"}), 0);
  std::string chooser = Window("Set Directory for Random Files");
  ASSERT_FALSE(chooser.empty());
  // Down from the root folder by folder, as a user finds the directory.
  std::string dir = Real(sounds);
  ASSERT_EQ(Ctl({"dblclick", chooser + ":1121", "/"}), 0);
  for (const auto& part : std::filesystem::path(dir).relative_path())
    ASSERT_TRUE(testenv::WaitFor(
        [&] {
          return Ctl({"dblclick", chooser + ":1121", part.string()}) == 0;
        },
        10000))
        << part;
  auto field = [&](const std::string& text) {
    return testenv::WaitFor(
        [&] {
          std::string children;
          Ctl({"children", chooser}, &children);
          return children.find(" 1152 Edit \"" + text + "\"") != std::string::npos;
        },
        10000);
  };
  ASSERT_TRUE(field("one.wav")) << "the hidden name field holds the directory's first file";
  // The drive list: "/" lists the root; the home directory is the sound directory.
  ASSERT_EQ(Ctl({"select", chooser + ":1137", "/"}), 0);
  ASSERT_TRUE(field("No Wave, MIDI, or AVI files found in this directory."));
  ASSERT_EQ(Ctl({"select", chooser + ":1137", "~  " + dir}), 0);
  ASSERT_TRUE(field("one.wav"));
  Ctl({"screenshot", chooser, SETUP_E2E_OUT "/randomdlg.png"});
  ASSERT_EQ(Ctl({"press", chooser, "1"}), 0);
  ASSERT_TRUE(Gone("Set Directory for Random Files"));
  EXPECT_NE(Ini().find("[random]\nDir4=" + dir + "\n"), std::string::npos) << Ini();

  ASSERT_EQ(Ctl({"press", dialog, "205"}), 0);  // Generic Events
  ASSERT_EQ(Ctl({"select", dialog + ":200", "Application Start"}), 0);
  ASSERT_EQ(Ctl({"select", dialog + ":202", "<random4>"}), 0);
  ASSERT_EQ(Ctl({"select", dialog + ":200", "Aplication Shutdown"}), 0);
  ASSERT_EQ(Ctl({"select", dialog + ":202", "<none>"}), 0);
  ASSERT_TRUE(testenv::WaitFor(
      [&] {
        return Ini().find("AppOpen=<random4>\n") != std::string::npos &&
               Ini().find("AppClose=\n") != std::string::npos;
      },
      10000))
      << Ini();
  for (int i = 0; i < 8; ++i) {
    size_t before = ReadSoundLog(capture).size();
    Demo(testenv::BinPath("win16demo"));
    testenv::WaitFor(
        [&] {
          auto log = ReadSoundLog(capture);
          for (size_t k = before; k < log.size(); ++k)
            if (log[k].event == "end") return true;
          return false;
        },
        5000);
  }
  std::set<std::string> files;
  size_t afterStart = 0;
  auto log = ReadSoundLog(capture);
  for (size_t k = 0; k < log.size(); ++k)
    if (log[k].event == "start" && log[k].source.ends_with("/TONE01.WAV")) afterStart = k + 1;
  for (size_t k = afterStart; k < log.size(); ++k)
    if (log[k].event == "start") {
      EXPECT_TRUE(log[k].source.starts_with(dir + "/")) << log[k].source;
      files.insert(log[k].source);
    }
  EXPECT_GE(files.size(), 2u) << "more than one file of the directory over eight events";
}

}  // namespace
