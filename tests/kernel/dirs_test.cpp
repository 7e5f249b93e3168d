// The kernel's directory services: patterns, listings, drive roots, and the DOS services for
// the current drive and directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "kernel/dirs.h"
#include "support/testenv.h"
#include "windows.h"

namespace {

using namespace win16::kernel;

TEST(Dirs, PatternsMatchAsDosDidWithoutRegardToCase) {
  struct {
    const char *pattern, *name;
    bool match;
  } cases[] = {
      {"*.wav", "TONE01.WAV", true},    {"*.wav", "x.Wav", true},
      {"*.WAV", "a.wav.bak", false},    {"*.*", "README", true},
      {"*.*", ".hidden", true},         {"*", "a.b.c", true},
      {"t?ne*.wav", "TUNE9.wav", true}, {"t?ne.wav", "tone1.wav", false},
      {"*.mid", "song.midi", false},    {"[x].wav", "[X].WAV", true},
      {"[x].wav", "x.wav", false},      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},       {"", "a", false},
      {"noext.*", "NOEXT", true},       {"noext.*", "noext.wav", true},
      {"noext.*", "noextra", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Dirs, ListingTellsFilesFromDirectoriesAndFollowsLinks) {
  testenv::TempDir dir;
  testenv::WriteFile(dir / "a.wav", "x");
  mkdir((dir / "sub").c_str(), 0755);
  ASSERT_EQ(symlink((dir / "a.wav").c_str(), (dir / "link.wav").c_str()), 0);
  ASSERT_EQ(symlink((dir / "sub").c_str(), (dir / "linkdir").c_str()), 0);
  ASSERT_EQ(symlink((dir / "gone").c_str(), (dir / "broken.wav").c_str()), 0);
  ASSERT_EQ(mkfifo((dir / "pipe.wav").c_str(), 0644), 0);
  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(dir.path(), &entries));
  std::vector<std::pair<std::string, EntryKind>> got;
  for (const auto& e : entries) got.emplace_back(e.name, e.kind);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::pair<std::string, EntryKind>>{{"a.wav", EntryKind::File},
                                                                 {"link.wav", EntryKind::File},
                                                                 {"linkdir", EntryKind::Directory},
                                                                 {"sub", EntryKind::Directory}}));
  EXPECT_FALSE(ListDirectory(dir / "missing", &entries));
}

TEST(Dirs, DriveRootsAreTheRootAndHome) {
  testenv::TempDir home;
  testenv::ScopedEnv env("HOME", home.path().c_str());
  auto roots = DriveRoots();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots[0].label, "/");
  EXPECT_EQ(roots[0].path, "/");
  EXPECT_EQ(roots[1].label, "~");
  EXPECT_EQ(roots[1].path, home.path());
}

class DosDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(saved_, sizeof saved_), nullptr);
    mkdir((dir_ / "Sounds").c_str(), 0755);
  }
  void TearDown() override { EXPECT_EQ(chdir(saved_), 0); }
  std::string Current() {
    char buffer[PATH_MAX];
    EXPECT_EQ(DOS3GetCurrentDirectory(0, buffer, sizeof buffer), 0u);
    return buffer;
  }
  testenv::TempDir dir_;
  char saved_[PATH_MAX];
};

TEST_F(DosDirectory, OneDriveWhoseDirectoryIsTheCurrentOne) {
  EXPECT_EQ(DOS3GetCurrentDrive(), 2);   // C:
  EXPECT_EQ(DOS3SetCurrentDrive(3), 3);  // there is no D: to select
  EXPECT_EQ(DOS3GetCurrentDrive(), 2);

  EXPECT_EQ(DOS3SetCurrentDirectory(dir_.path().c_str()), 0u);
  EXPECT_EQ("/" + Current(), dir_.path());  // given without its leading "/"
  EXPECT_EQ(DOS3SetCurrentDirectory("Sounds"), 0u);
  EXPECT_EQ("/" + Current(), dir_ / "Sounds");
  EXPECT_EQ(DOS3SetCurrentDirectory(("c:" + dir_.path()).c_str()), 0u);
  EXPECT_EQ("/" + Current(), dir_.path());
  EXPECT_EQ(DOS3SetCurrentDirectory("sounds"), UINT(DOSERR_PATH_NOT_FOUND));  // case counts
  EXPECT_EQ(DOS3SetCurrentDirectory(""), UINT(DOSERR_PATH_NOT_FOUND));
  EXPECT_EQ(DOS3SetCurrentDirectory("/"), 0u);
  EXPECT_EQ(Current(), "");

  char buffer[8] = "keep";
  EXPECT_EQ(DOS3GetCurrentDirectory(1, buffer, sizeof buffer), UINT(DOSERR_INVALID_DRIVE));
  ASSERT_EQ(DOS3SetCurrentDirectory(dir_.path().c_str()), 0u);
  EXPECT_EQ(DOS3GetCurrentDirectory(3, buffer, sizeof buffer), UINT(DOSERR_PATH_NOT_FOUND));
  EXPECT_STREQ(buffer, "keep");  // too long for the buffer: nothing written
}

}  // namespace
