// The kernel's file services: only regular files open, nothing waits on a pipe or reads a
// device, reads are bounded, and other users' files are kept out of searches and writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "kernel/files.h"
#include "support/testenv.h"
#include "windows.h"

namespace {

using win16::kernel::ReadResult;

constexpr uid_t kNobody = 65534;

// A hang on a pipe would stop the whole test program: end it with a clear failure instead.
class NoHang {
 public:
  NoHang() { alarm(20); }
  ~NoHang() { alarm(0); }
};

TEST(Files, OnlyRegularFilesOpenAndNothingWaits) {
  NoHang guard;
  testenv::TempDir dir;
  testenv::WriteFile(dir / "plain", "0123456789");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((dir / "dir").c_str(), 0700), 0);
  ASSERT_EQ(symlink((dir / "plain").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(symlink((dir / "pipe").c_str(), (dir / "pipelink").c_str()), 0);
  struct Case {
    std::string path;
    bool regular;
    ReadResult read;  // with a limit of 10 bytes
  } cases[] = {
      {dir / "plain", true, ReadResult::Done},
      {dir / "link", true, ReadResult::Done},
      {dir / "pipe", false, ReadResult::Unreadable},
      {dir / "pipelink", false, ReadResult::Unreadable},
      {dir / "dir", false, ReadResult::Unreadable},
      {"/dev/zero", false, ReadResult::Unreadable},
      {"/dev/null", false, ReadResult::Unreadable},
      {dir / "missing", false, ReadResult::Missing},
      {dir / "plain/below", false, ReadResult::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(win16::kernel::IsRegularFile(c.path), c.regular);
    int fd = win16::kernel::OpenRegularFile(c.path, win16::kernel::kReadOnly);
    EXPECT_EQ(fd >= 0, c.regular);
    if (fd >= 0) {
      EXPECT_FALSE(fcntl(fd, F_GETFL) & O_NONBLOCK) << "an ordinary descriptor afterwards";
      close(fd);
    }
    std::string data = "stale";
    EXPECT_EQ(win16::kernel::ReadRegularFile(c.path, 10, &data), c.read);
    EXPECT_EQ(data, c.read == ReadResult::Done ? "0123456789" : "");
  }
  std::string data;
  EXPECT_EQ(win16::kernel::ReadRegularFile(dir / "plain", 9, &data), ReadResult::TooLarge);
  EXPECT_EQ(data, "");

  // Creating over a pipe neither waits for a reader nor writes into it.
  using namespace win16::kernel;
  EXPECT_LT(OpenRegularFile(dir / "pipe", kWriteOnly | kCreate | kTruncate), 0);
  int created = OpenRegularFile(dir / "new", kWriteOnly | kCreate | kTruncate);
  EXPECT_GE(created, 0);
  close(created);
}

// OpenFile's search and opens, and _lopen, go through the same rule.
TEST(Files, OpenFileFindsAndOpensRegularFilesOnly) {
  NoHang guard;
  testenv::TempDir dir;
  testenv::ScopedEnv windir("WIN16_WINDIR", dir.path().c_str());
  ASSERT_EQ(mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  testenv::WriteFile(dir / "tone.wav", "x");
  for (UINT style : {UINT(OF_EXIST), UINT(OF_READ), UINT(OF_WRITE)}) {
    OFSTRUCT of = {};
    EXPECT_EQ(OpenFile("pipe.wav", &of, style), HFILE_ERROR) << style;
    EXPECT_EQ(OpenFile((dir / "pipe.wav").c_str(), &of, style), HFILE_ERROR) << style;
    EXPECT_EQ(OpenFile("/dev/zero", &of, style), HFILE_ERROR) << style;
  }
  OFSTRUCT of = {};
  EXPECT_EQ(OpenFile((dir / "pipe.wav").c_str(), &of, OF_CREATE | OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(_lopen((dir / "pipe.wav").c_str(), OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen("/dev/zero", OF_READ), HFILE_ERROR);
  EXPECT_GE(OpenFile("TONE.WAV", &of, OF_EXIST), 0);
  EXPECT_EQ(std::string(of.szPathName), dir / "tone.wav");
}

class OtherUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "files of another user can only be made by root";
  }
  // A file or link owned by `uid`.
  static void Own(const std::string& path, uid_t uid) {
    ASSERT_EQ(lchown(path.c_str(), uid, uid), 0);
  }
  testenv::TempDir dir_;
};

// In a directory everyone may write to, only this user's entries and the directory owner's
// count; elsewhere any owner does.
TEST_F(OtherUsers, PlantedEntriesAreRecognized) {
  std::string shared = dir_ / "shared", theirs = dir_ / "theirs", own = dir_ / "own";
  for (const std::string& d : {shared, theirs, own}) ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
  chmod(shared.c_str(), 01777);
  chmod(theirs.c_str(), 01777);
  Own(theirs, kNobody);
  struct Case {
    std::string path;
    uid_t owner;
    bool link;
    bool planted;
  } cases[] = {
      {shared + "/mine", 0, false, false},
      {shared + "/their.ini", kNobody, false, true},
      {shared + "/their-link.ini", kNobody, true, true},
      {theirs + "/owner.ini", kNobody, false, false},  // the directory's owner
      {own + "/their.ini", kNobody, true, false},      // nobody else can put it there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.link) {
      ASSERT_EQ(symlink((dir_ / "target").c_str(), c.path.c_str()), 0);
    } else
      testenv::WriteFile(c.path, "x");
    Own(c.path, c.owner);
    testing::internal::CaptureStderr();
    EXPECT_EQ(win16::kernel::IsPlantedByAnotherUser(c.path), c.planted);
    EXPECT_EQ(win16::kernel::IsPlantedByAnotherUser(c.path), c.planted);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.empty(), !c.planted) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.planted ? 1 : 0) << "said once";
  }
}

TEST_F(OtherUsers, WritableMeansByThePermissionBits) {
  struct Case {
    uid_t owner;
    mode_t mode;
    bool writable;
  } cases[] = {
      {0, 0644, true},
      {0, 0444, false},
      {kNobody, 0644, false},
      {kNobody, 0666, true},
  };
  for (const Case& c : cases) {
    std::string path = dir_ / "f";
    testenv::WriteFile(path, "x");
    chmod(path.c_str(), c.mode);
    Own(path, c.owner);
    win16::kernel::FileStatus st;
    ASSERT_TRUE(win16::host::StatusOf(path, &st));
    EXPECT_EQ(win16::kernel::IsWritableByUser(st), c.writable) << c.owner << " " << c.mode;
    unlink(path.c_str());
  }
}

}  // namespace
