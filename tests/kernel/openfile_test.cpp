#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/dirs.h"
#include "support/testenv.h"
#include "windows.h"

namespace {

int OpenDescriptors() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++count;
    closedir(d);
  }
  return count;
}

// Six places in search order, each a directory of its own; the program's directory is the
// test executable's, where the probe gets a name of its own.
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"cwd", "windows", "windows/system", "path1", "path2", "other"})
      mkdir((dir_ / d).c_str(), 0755);
    ASSERT_NE(getcwd(oldCwd_, sizeof oldCwd_), nullptr);
    ASSERT_EQ(chdir((dir_ / "cwd").c_str()), 0);
    probe_ = "probe-" + std::to_string(getpid()) + ".dat";
  }
  void TearDown() override {
    unlink(ProgramCopy().c_str());
    EXPECT_EQ(chdir(oldCwd_), 0);
  }
  std::string ProgramCopy() { return win16::kernel::ProgramDirectory() + "/" + probe_; }

  testenv::TempDir dir_;
  testenv::ScopedEnv windir_{"WIN16_WINDIR", (dir_ / "windows").c_str()};
  testenv::ScopedEnv path_{"PATH", (dir_ / "path1:" + dir_.path() + "/path2").c_str()};
  char oldCwd_[4096];
  std::string probe_;
};

TEST_F(Search, FirstHitInOrder) {
  std::vector<std::string> places = {
      dir_ / "cwd",   dir_ / "windows", dir_ / "windows/system", win16::kernel::ProgramDirectory(),
      dir_ / "path1", dir_ / "path2"};
  // Put the file in every place from the last to the first: each time the newest copy wins.
  for (size_t i = places.size(); i-- > 0;) {
    testenv::WriteFile(places[i] + "/" + probe_, "x");
    OFSTRUCT of = {};
    int before = OpenDescriptors();
    HFILE h = OpenFile(probe_.c_str(), &of, OF_EXIST | OF_SHARE_DENY_NONE);
    EXPECT_GE(h, 0) << places[i];
    EXPECT_EQ(std::string(of.szPathName), places[i] + "/" + probe_);
    EXPECT_EQ(OpenDescriptors(), before) << "nothing stays open";
  }
  for (const std::string& place : places) unlink((place + "/" + probe_).c_str());
}

TEST_F(Search, NamesAndFailures) {
  testenv::WriteFile(dir_ / "other/Sound.WAV", "x");
  testenv::WriteFile(dir_ / "path2/TONE01.WAV", "x");
  mkdir((dir_ / "cwd/adir").c_str(), 0755);
  std::string deep = dir_.path();
  while (deep.size() < 200) deep += "/deeper";
  std::string deeper = deep;
  while (deeper.size() < 260) deeper += "/deeper";
  struct Case {
    std::string name;
    std::string found;  // "" = not found
  } cases[] = {
      {dir_ / "other/Sound.WAV", dir_ / "other/Sound.WAV"},
      {dir_ / "other/sound.wav", dir_ / "other/Sound.WAV"},  // any case
      {"../other/Sound.WAV", dir_ / "other/Sound.WAV"},      // a directory is not searched
      {"Sound.WAV", ""},
      {"tone01.wav", dir_ / "path2/TONE01.WAV"},
      {"adir", ""},  // directories never match
      {"", ""},
      {dir_ / "missing/x.wav", ""},
  };
  for (const Case& c : cases) {
    OFSTRUCT of = {};
    HFILE h = OpenFile(c.name.c_str(), &of, OF_EXIST);
    EXPECT_EQ(h >= 0, !c.found.empty()) << c.name;
    if (c.found.empty()) {
      EXPECT_EQ(of.nErrCode, 2) << c.name;
    } else
      EXPECT_EQ(std::string(of.szPathName), c.found) << c.name;
  }

  // The record holds a full path of 255 characters (Windows 3.1's held 127); one of 256 or
  // more does not fit: not found.
  std::filesystem::create_directories(deeper);
  testenv::WriteFile(deep + "/f", "x");
  testenv::WriteFile(deeper + "/f", "x");
  OFSTRUCT of = {};
  EXPECT_GE(OpenFile((deep + "/f").c_str(), &of, OF_EXIST), 0);
  EXPECT_EQ(std::string(of.szPathName), deep + "/f");
  EXPECT_EQ(OpenFile((deeper + "/f").c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2);
}

TEST_F(Search, OpenReadParseCreateDelete) {
  OFSTRUCT of = {};
  HFILE created = OpenFile("new.txt", &of, OF_CREATE | OF_WRITE);
  ASSERT_GE(created, 0);
  EXPECT_EQ(std::string(of.szPathName), dir_ / "cwd/new.txt");
  ASSERT_EQ(write(created, "hello", 5), 5);
  EXPECT_EQ(_lclose(created), 0);

  HFILE h = OpenFile("new.txt", &of, OF_READ);
  ASSERT_GE(h, 0);
  char buffer[16] = {};
  EXPECT_EQ(_lread(h, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "hello");
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(_lclose(h), HFILE_ERROR);

  EXPECT_EQ(OpenFile("sub/../nowhere.txt", &of, OF_PARSE), 0);
  EXPECT_EQ(std::string(of.szPathName), dir_ / "cwd/nowhere.txt");

  h = _lopen((dir_ / "cwd/new.txt").c_str(), OF_READ);
  EXPECT_GE(h, 0);
  _lclose(h);
  EXPECT_EQ(_lopen((dir_ / "cwd/none.txt").c_str(), OF_READ), HFILE_ERROR);

  EXPECT_EQ(OpenFile("new.txt", &of, OF_DELETE), 1);
  EXPECT_FALSE(testenv::FileExists(dir_ / "cwd/new.txt"));
  EXPECT_EQ(OpenFile("new.txt", &of, OF_DELETE), HFILE_ERROR);
}

TEST_F(Search, Directories) {
  char buffer[512];
  UINT n = GetWindowsDirectory(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), dir_ / "windows");
  n = GetSystemDirectory(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), dir_ / "windows/system");
  EXPECT_EQ(GetWindowsDirectory(buffer, 4), (dir_ / "windows").size() + 1) << "size needed";

  testenv::ScopedEnv noWindir("WIN16_WINDIR", nullptr);
  testenv::ScopedEnv config("XDG_CONFIG_HOME", (dir_ / "config").c_str());
  n = GetWindowsDirectory(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), dir_ / "config/win16");
  testenv::ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
  testenv::ScopedEnv home("HOME", (dir_ / "home").c_str());
  n = GetWindowsDirectory(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), dir_ / "home/.config/win16");
}

}  // namespace
