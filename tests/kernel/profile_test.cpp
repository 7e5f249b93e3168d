#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/testenv.h"
#include "windows.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  testenv::TempDir dir_;
  testenv::ScopedEnv windir_{"WIN16_WINDIR", (dir_.path() + "/windows").c_str()};
  std::string ini_ = dir_ / "test.ini";

  std::vector<std::string> Files() {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir_.path().c_str())) {
      while (dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
      closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Profile, ReadsValuesAndDefaults) {
  const std::string longValue(100000, 'x');
  struct Case {
    const char* name;
    std::string file;  // "" with `missing`: no file at all
    LPCSTR section, key, def;
    int size;
    std::string expected;
  } cases[] = {
      {"plain", "[a]\nk=v\n", "a", "k", "d", 256, "v"},
      {"case of names", "[Sounds]\nAppOpen=x\n", "sOUNDS", "APPOPEN", "d", 256, "x"},
      {"blanks trimmed", "[a]\n  k \t=  v w \t\n", "a", "k", "d", 256, "v w"},
      {"blanks in the request", "[ a ]\nk=v\n", " a", "k ", "d", 256, "v"},
      {"missing key", "[a]\nk=v\n", "a", "other", "d", 256, "d"},
      {"missing section", "[a]\nk=v\n", "b", "k", "d", 256, "d"},
      {"key of the next section", "[a]\nx=1\n[b]\nk=v\n", "a", "k", "d", 256, "d"},
      {"key before any section", "k=v\n[a]\n", "a", "k", "d", 256, "d"},
      {"comment is no key", "[a]\n;k=v\n", "a", ";k", "d", 256, "d"},
      {"first of two sections", "[a]\nk=1\n[A]\nk=2\n", "a", "k", "d", 256, "1"},
      {"empty value", "[a]\nk=\n", "a", "k", "d", 256, ""},
      {"value cut", "[a]\nk=abcdef\n", "a", "k", "d", 4, "abc"},
      {"default cut", "", "a", "k", "abcdef", 4, "abc"},
      {"null default", "", "a", "k", nullptr, 256, ""},
      {"0xFF kept", "[a]\nk=\xff\xfex\n", "a", "k", "d", 256, "\xff\xfex"},
      {"UTF-8 kept", "[Grüße]\nk=Größe\n", "Grüße", "k", "d", 256, "Größe"},
      {"CRLF", "[a]\r\nk=v\r\n", "a", "k", "d", 256, "v"},
      {"lone CR", "[a]\rx=1\rk=v\r[b]\rk=w\r", "a", "k", "d", 256, "v"},
      {"mixed endings", "[a]\r\nx=1\rk=v\n", "a", "k", "d", 256, "v"},
      {"byte-order mark", "\xEF\xBB\xBF[a]\r\nk=v\r\n", "a", "k", "d", 256, "v"},
      {"no final newline", "[a]\nk=v", "a", "k", "d", 256, "v"},
      {"long line", "[a]\nk=" + longValue + "\nz=1\n", "a", "z", "d", 256, "1"},
      {"long value cut", "[a]\nk=" + longValue + "\n", "a", "k", "d", 256,
       longValue.substr(0, 255)},
      {"binary bytes", std::string("[a]\n\x01\x02\x03\n\0\0\n[b]\nk=v\n", 20), "b", "k", "d", 256,
       "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testenv::WriteFile(ini_, c.file);
    std::vector<char> buffer(size_t(c.size) + 8, '#');
    int n = GetPrivateProfileString(c.section, c.key, c.def, buffer.data(), c.size, ini_.c_str());
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    EXPECT_EQ(n, int(c.expected.size()));
  }
  unlink(ini_.c_str());
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileString("a", "k", "dflt", buffer, sizeof buffer, ini_.c_str()), 4);
  EXPECT_STREQ(buffer, "dflt");
}

TEST_F(Profile, ListsKeysAndSections) {
  testenv::WriteFile(
      ini_, "[a]\r\nx=1\r\n;c=3\r\ny = 2\r\n\r\n[Empty]\r\n; only a comment\r\n[b]\r\nz=3\r\n");
  struct Case {
    LPCSTR section;
    int size;
    std::string expected;  // the bytes before the buffer's end, NULs included
    int count;
  } cases[] = {
      {"A", 64, std::string("x\0y\0\0", 5), 4},
      {"a", 5, std::string("x\0y\0\0", 5), 4},  // exactly fits
      {"a", 4, std::string("x\0\0\0", 4), 2},   // Windows' cut: size - 2, two NULs
      {"a", 1, std::string("\0", 1), 0},
      {"empty", 64, std::string("\0", 1), 0},    // a section without keys counts 0
      {"missing", 64, std::string("\0", 1), 0},  // also with a default: nothing listed
      {nullptr, 64, std::string("a\0Empty\0b\0\0", 11), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(all)") + " size " + std::to_string(c.size));
    std::vector<char> buffer(64, '#');
    int n =
        GetPrivateProfileString(c.section, nullptr, "dflt", buffer.data(), c.size, ini_.c_str());
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
    EXPECT_EQ(n, c.count);
  }
}

TEST_F(Profile, WritesKeepEverythingElse) {
  struct Case {
    const char* name;
    std::string before;
    LPCSTR section, key, value;
    std::string after;
  } cases[] = {
      {"new file", "", "a", "k", "v", "[a]\nk=v\n"},
      {"replace, CRLF and comment kept", "; top\r\n[a]\r\nk=old\r\n;c\r\n", "A", "K", "new",
       "; top\r\n[a]\r\nk=new\r\n;c\r\n"},
      {"spelling and blanks kept", "[a]\nKey = old\n", "a", "key", "new", "[a]\nKey = new\n"},
      {"new key after the section's last", "[a]\nx=1\n\n; b's\n[b]\ny=2\n", "a", "z", "3",
       "[a]\nx=1\nz=3\n\n; b's\n[b]\ny=2\n"},
      {"new key in empty section", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n"},
      {"new section after last line", "[a]\nx=1", "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
      {"empty value", "[a]\nk=v\n", "a", "k", "", "[a]\nk=\n"},
      {"0xFF value", "[a]\n", "a", "k", "\xff", "[a]\nk=\xff\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[a]\n", "a", "k", "v", "\xEF\xBB\xBF[a]\nk=v\n"},
      {"delete key", "[a]\nx=1\nk=2\ny=3\n", "a", "K", nullptr, "[a]\nx=1\ny=3\n"},
      {"delete section", "[a]\nx=1\n\n[b]\ny=2\n[c]\n", "B", nullptr, nullptr, "[a]\nx=1\n\n[c]\n"},
      {"delete absent key", "[a]\nx=1\n", "a", "k", nullptr, "[a]\nx=1\n"},
      {"CR: replaced", "[a]\rk=1\r[b]\r", "a", "k", "2", "[a]\rk=2\r[b]\r"},
      {"CR: new key", "[a]\rx=1\r[b]\r", "a", "k", "v", "[a]\rx=1\rk=v\r[b]\r"},
      {"CR: new section", "[a]\rx=1", "b", "k", "v", "[a]\rx=1\r\r[b]\rk=v\r"},
      {"CRLF: new section", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
      {"binary lines kept", std::string("\x01\xfe\n[a]\n\0=\0\nk=1\n", 15), "a", "k", "2",
       std::string("\x01\xfe\n[a]\n\0=\0\nk=2\n", 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(ini_.c_str());
    if (!c.before.empty()) testenv::WriteFile(ini_, c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, ini_.c_str()));
    EXPECT_EQ(testenv::ReadFile(ini_), c.after);
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"test.ini"}) << "no temporary file stays";
}

// A line break in what is written would add lines of its own: the write is refused.
TEST_F(Profile, RefusesTextThatWouldAddLines) {
  testenv::WriteFile(ini_, "[a]\nk=v\n");
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "x\n[evil]\ny=1", ini_.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("a", "k=j", "x", ini_.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("a]x", "k", "x", ini_.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("a\r\n[b", "k", "x", ini_.c_str()));
  EXPECT_EQ(testenv::ReadFile(ini_), "[a]\nk=v\n");
}

TEST_F(Profile, DeleteOnMissingFileCreatesNothing) {
  EXPECT_TRUE(WritePrivateProfileString("a", "k", nullptr, ini_.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("a", nullptr, nullptr, ini_.c_str()));
  EXPECT_FALSE(testenv::FileExists(ini_));
}

// A bare name lives in the Windows directory, which the first write creates; any case of the
// name finds the file.
TEST_F(Profile, BareNameIsInTheWindowsDirectory) {
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "Bare.INI"));
  EXPECT_EQ(testenv::ReadFile(dir_ / "windows/Bare.INI"), "[s]\nk=v\n");
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "bare.ini"), 1);
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "w", "BARE.ini"));
  EXPECT_EQ(testenv::ReadFile(dir_ / "windows/Bare.INI"), "[s]\nk=w\n");

  EXPECT_TRUE(WriteProfileString("Sounds", "SystemDefault", "ding.wav"));
  EXPECT_EQ(GetProfileString("sounds", "systemdefault", "", buffer, sizeof buffer), 8);
  EXPECT_TRUE(testenv::FileExists(dir_ / "windows/win.ini"));
}

// A crash between writing the temporary file and renaming it leaves that file behind: it is
// never read, the next write clears it away, and the real file keeps every line. Files that
// only look alike stay.
TEST_F(Profile, StaleTemporaryFileFromACrash) {
  testenv::WriteFile(ini_, "[a]\nx=1\ny=2\n");
  testenv::WriteFile(dir_ / ".test.ini.Ab12Cd", "[a]\nx=");
  testenv::WriteFile(dir_ / ".test.ini.keep", "");
  testenv::WriteFile(dir_ / ".other.ini.Ab12Cd", "");
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileString("a", "y", "", buffer, sizeof buffer, ini_.c_str()), 1);
  EXPECT_TRUE(WritePrivateProfileString("a", "x", "3", ini_.c_str()));
  EXPECT_EQ(testenv::ReadFile(ini_), "[a]\nx=3\ny=2\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{".other.ini.Ab12Cd", ".test.ini.keep", "test.ini"}));
}

// Processes writing the same file at once: every write survives.
TEST_F(Profile, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 6, kKeys = 15;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    if (pid == 0) {
      for (int k = 0; k < kKeys; ++k) {
        std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
        WritePrivateProfileString(k % 2 ? "odd" : "even", key.c_str(), "1", ini_.c_str());
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
      EXPECT_EQ(GetPrivateProfileInt(k % 2 ? "odd" : "even", key.c_str(), 0, ini_.c_str()), 1)
          << key;
    }
}

TEST_F(Profile, WriteFailureLeavesTheFile) {
  testenv::WriteFile(dir_ / "plain", "not a directory");
  std::string inside = dir_ / "plain/test.ini";
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", inside.c_str()));
  EXPECT_EQ(testenv::ReadFile(dir_ / "plain"), "not a directory");
}

// Devices and pipes are no profile files: reading one gives the default at once.
TEST_F(Profile, NotARegularFile) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  char buffer[8];
  for (const std::string& file : {std::string("/dev/zero"), dir_ / "fifo", dir_.path()}) {
    EXPECT_EQ(GetPrivateProfileString("a", "k", "d", buffer, sizeof buffer, file.c_str()), 1);
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", file.c_str())) << file;
  }
}

TEST_F(Profile, WriteThroughALinkReplacesItsTarget) {
  testenv::WriteFile(dir_ / "real.ini", "[a]\nk=1\n");
  ASSERT_EQ(symlink((dir_ / "real.ini").c_str(), ini_.c_str()), 0);
  EXPECT_TRUE(WritePrivateProfileString("a", "k", "2", ini_.c_str()));
  EXPECT_EQ(testenv::ReadFile(dir_ / "real.ini"), "[a]\nk=2\n");
  char target[256] = {};
  EXPECT_GT(readlink(ini_.c_str(), target, sizeof target - 1), 0) << "still a link";
}

// A file this user may not write is not written, nor replaced by a new one: a read-only file,
// another user's file, and any file reached through another user's link.
TEST_F(Profile, FilesTheUserMayNotWriteStayAsTheyAre) {
  const uid_t nobody = 65534;
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner, linkOwner;  // linkOwner: written through a link of that owner; -1 for none
    bool written;
  } cases[] = {
      {"writable", 0644, geteuid(), uid_t(-1), true},
      {"read-only", 0444, geteuid(), uid_t(-1), false},
      {"another user's", 0644, nobody, uid_t(-1), false},
      {"through another user's link", 0644, geteuid(), nobody, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.owner != geteuid() || c.linkOwner != uid_t(-1)) && geteuid() != 0) continue;
    std::string real = dir_ / "real.ini";
    testenv::WriteFile(real, "[a]\nk=1\n");
    chmod(real.c_str(), c.mode);
    ASSERT_EQ(chown(real.c_str(), c.owner, c.owner), 0);
    if (c.linkOwner != uid_t(-1)) {
      ASSERT_EQ(symlink(real.c_str(), ini_.c_str()), 0);
      ASSERT_EQ(lchown(ini_.c_str(), c.linkOwner, c.linkOwner), 0);
    }
    std::string name = c.linkOwner != uid_t(-1) ? ini_ : real;
    struct stat before, after;
    ASSERT_EQ(stat(real.c_str(), &before), 0);
    EXPECT_EQ(WritePrivateProfileString("a", "k", "2", name.c_str()), c.written);
    EXPECT_EQ(WritePrivateProfileString("b", "new", "x", name.c_str()), c.written);
    ASSERT_EQ(stat(real.c_str(), &after), 0);
    EXPECT_EQ(testenv::ReadFile(real), c.written ? "[a]\nk=2\n\n[b]\nnew=x\n" : "[a]\nk=1\n");
    if (!c.written) {
      EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
    }
    EXPECT_EQ(after.st_uid, c.owner);
    unlink(ini_.c_str());
    unlink(real.c_str());
  }
  EXPECT_EQ(Files(), std::vector<std::string>{}) << "no temporary file stays";
}

// Far beyond any settings file: read as an unreadable file, never written, said once.
TEST_F(Profile, AFileOver64MBIsNeitherReadNorWritten) {
  testenv::WriteFile(ini_, "[a]\nk=v\n");
  ASSERT_EQ(truncate(ini_.c_str(), (64 << 20) + 1), 0);  // sparse: costs no disk
  testing::internal::CaptureStderr();
  char buffer[8];
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(GetPrivateProfileString("a", "k", "d", buffer, sizeof buffer, ini_.c_str()), 1);
    EXPECT_STREQ(buffer, "d");
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "w", ini_.c_str()));
  }
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(ini_), std::string::npos) << said;
  struct stat st;
  ASSERT_EQ(stat(ini_.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, (64 << 20) + 1);
  char head[9] = {};
  std::ifstream(ini_).read(head, 8);
  EXPECT_STREQ(head, "[a]\nk=v\n");
}

// Every read sees the file as it is now, also when it changes again within one tick of the
// clock that stamps files, keeping its size, in place or through a rename whose new file may
// get an inode number back.
TEST_F(Profile, EveryChangeIsSeenAtOnce) {
  std::string temp = dir_ / "temp";
  for (int i = 0; i < 400; ++i) {
    std::string text = "[a]\nk=" + std::to_string(100 + i) + "\n";
    if (i % 2) {
      std::ofstream(ini_, std::ios::trunc) << text;
    } else {
      testenv::WriteFile(temp, text);
      ASSERT_EQ(rename(temp.c_str(), ini_.c_str()), 0);
    }
    ASSERT_EQ(GetPrivateProfileInt("a", "k", 0, ini_.c_str()), UINT(100 + i));
  }
}

long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = -1;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// A file that has not changed is not read again; a change is read at the next call.
TEST_F(Profile, AnUnchangedFileIsNotReadAgain) {
  std::string text;
  for (int s = 0; text.size() < (1 << 20); ++s)
    text += "[section" + std::to_string(s) + "]\nkey=a value of some length\nother=1\n";
  text += "[last]\nk=1\n";
  testenv::WriteFile(ini_, text);
  // A copy is trusted only once the file's stamp lies a clock tick or more in the past.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_EQ(GetPrivateProfileInt("last", "k", 0, ini_.c_str()), 1u);
  long before = BytesReadSoFar();
  if (before < 0) GTEST_SKIP() << "no I/O accounting in /proc here";
  for (int i = 0; i < 100; ++i) ASSERT_EQ(GetPrivateProfileInt("last", "k", 0, ini_.c_str()), 1u);
  EXPECT_LT(BytesReadSoFar() - before, long(text.size()));

  EXPECT_TRUE(WritePrivateProfileString("last", "k", "2", ini_.c_str()));
  EXPECT_EQ(GetPrivateProfileInt("last", "k", 0, ini_.c_str()), 2u);
}

TEST_F(Profile, Integers) {
  testenv::WriteFile(ini_, "[n]\na=12\nb=-3\nc=abc\nd= 42 \ne=7x\nf=\n");
  struct Case {
    LPCSTR key;
    UINT expected;
  } cases[] = {{"a", 12}, {"b", UINT(-3)}, {"c", 0}, {"d", 42}, {"e", 7}, {"f", 0}, {"g", 99}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileInt("n", c.key, 99, ini_.c_str()), c.expected) << c.key;
}

}  // namespace
