// The real tinko among files a careless or hostile user leaves about: pipes and devices named as
// sounds or as the fault log, bare MIDI and video names, a settings file planted by another user, a
// read-only one, one with old Macintosh line ends, one far too large; and a click without a sound
// while an event sound plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/testenv.h"
#include "tinko_e2e.h"
#include "windows.h"

namespace {

using programtest::Records;
using programtest::SoundRecord;

class HostileE2E : public programtest::TinkoE2E {
 protected:
  void SetUp() override {
    TinkoE2E::SetUp();
    started.reserve(8);  // StartTinko hands out references into it
  }
  // Starts tinko, waits for its window, closes it: true when it ended with 0 in time.
  bool RunsAndCloses(const std::string& cwd = "") {
    char old[4096];
    if (!cwd.empty() && (!getcwd(old, sizeof old) || chdir(cwd.c_str()) != 0)) return false;
    auto& tinko = StartTinko();
    if (!cwd.empty() && chdir(old) != 0) return false;
    bool up = WaitWindow();
    EXPECT_TRUE(up) << testenv::ReadFile(tinko.err);
    EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
    int code = testenv::WaitExit(tinko, 10000);
    EXPECT_EQ(code, 0) << testenv::ReadFile(tinko.err);
    stderr_ = testenv::ReadFile(tinko.err);
    return up && code == 0;
  }
  int Count(const std::string& event, const std::string& source) {
    int n = 0;
    for (const SoundRecord& r : Log()) n += r.event == event && r.source == source;
    return n;
  }
  // Lines of tinko's stderr that name `path`.
  long LinesNaming(const std::string& path) const {
    long n = 0;
    for (size_t at = 0; (at = stderr_.find(path, at)) != std::string::npos; at += path.size()) ++n;
    return n;
  }

  std::string stderr_;  // of the last tinko
};

// A pipe nobody writes, or a device, named as a sound (bare, as the default sound of win.ini, as
// a MIDI file) never holds tinko: it starts, plays nothing for it, and closes.
TEST_F(HostileE2E, PipesAndDevicesNamedAsSoundsNeverHoldTinko) {
  ASSERT_EQ(mkfifo((win + "/pipe.wav").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((win + "/pipe.mid").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (win + "/zero.wav").c_str()), 0);
  struct Case {
    const char* name;
    std::string start, winIni;
  } cases[] = {
      {"bare pipe", "pipe.wav", ""},
      {"device through a link", "zero.wav", ""},
      {"default sound is a pipe", "missing.wav", "[sounds]\nSystemDefault=" + win + "/pipe.wav\n"},
      {"bare MIDI pipe", "pipe.mid", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testenv::WriteFile(win + "/tinko.ini",
                       "[systemsounds]\nSystemStart=" + c.start + "\nSystemExit=\n");
    testenv::WriteFile(win + "/win.ini", c.winIni);
    EXPECT_TRUE(RunsAndCloses());
    EXPECT_TRUE(Records(Log(), "start").empty());
  }
}

// A fault log to follow (WIN16_FAULTS=file:) that is a pipe nobody writes or an endless device
// neither holds tinko at its start nor at its exit.
TEST_F(HostileE2E, FaultLogsThatArePipesOrDevicesNeverHoldTinko) {
  std::string pipe = root / "faults.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& log : {pipe, std::string("/dev/urandom")}) {
    SCOPED_TRACE(log);
    env["WIN16_FAULTS"] = "file:" + log;
    EXPECT_TRUE(RunsAndCloses());
  }
}

// A bare name is found by the same file search for every kind: here in the Windows directory.
TEST_F(HostileE2E, BareMidiAndVideoNamesPlayFromTheWindowsDirectory) {
  struct Case {
    const char* file;
    const char* voice;
  } cases[] = {{"tune.mid", "midi"}, {"clip.avi", "video"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (std::string(c.voice) == "midi" && midiOutGetNumDevs() == 0) continue;
    std::string bare = std::string("Bare") + (c.file + 4);
    testenv::WriteFile(win + "/" + bare,
                       testenv::ReadFile(std::string(WIN16_MEDIA_DIR) + "/" + c.file));
    testenv::WriteFile(win + "/tinko.ini",
                       "[systemsounds]\nSystemStart=" + bare + "\nSystemExit=\n");
    programtest::ClearSoundLog(capture);
    auto& tinko = StartTinko();
    EXPECT_TRUE(WaitSound("start", "/" + bare)) << testenv::ReadFile(tinko.err);
    const SoundRecord* start = Find("start", "/" + bare);
    if (start) {
      EXPECT_EQ(start->voice, c.voice);
      EXPECT_EQ(start->source, win + "/" + bare);
    }
    EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
    EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
  }
}

// With the default MouseClick=<none>, a click finds no sound: the event sound plays on to its
// end instead of being cut.
TEST_F(HostileE2E, AClickWithoutASoundLeavesTheEventSoundPlaying) {
  std::string open = root / "open.wav";
  programtest::WriteWave(open, 1500);
  testenv::WriteFile(win + "/tinko.ini",
                     "[systemsounds]\nSystemStart=\nSystemExit=\nMouseClick=<none>\n"
                     "[appsounds]\nAppOpen=" +
                         open + "\n");
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow());
  started.push_back(testenv::Start(
      {testenv::BinPath("win16demo"), "open", "sleep", "300", "click", "sleep", "300"}, env,
      root.path()));
  EXPECT_EQ(testenv::WaitExit(started.back(), 10000), 0);
  EXPECT_TRUE(WaitSound("end", "/open.wav")) << testenv::ReadFile(tinko.err);
  EXPECT_EQ(Count("failed", "<none>"), 2) << "the click was heard, and found no sound";
  EXPECT_EQ(Count("stop", open), 0);
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
}

// In a directory everyone may write to, a tinko.ini of another user (a file, or a link to
// someone's file) is neither used nor written: tinko says so once and keeps its settings in the
// Windows directory.
TEST_F(HostileE2E, ASettingsFilePlantedByAnotherUserIsNeitherUsedNorWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "files of another user can only be made by root";
  std::string shared = root / "shared", victim = root / "victim";
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  std::string planted = shared + "/tinko.ini";
  for (bool link : {true, false}) {
    SCOPED_TRACE(link ? "link" : "file");
    unlink(planted.c_str());
    unlink((win + "/tinko.ini").c_str());
    testenv::WriteFile(victim, "precious\n");
    if (link) {
      ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
    } else
      testenv::WriteFile(planted, "[systemsounds]\nSystemStart=" + win + "/theirs.wav\n");
    ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);
    std::string plantedText = testenv::ReadFile(planted);

    programtest::ClearSoundLog(capture);
    EXPECT_TRUE(RunsAndCloses(shared));
    EXPECT_EQ(testenv::ReadFile(victim), "precious\n");
    EXPECT_EQ(testenv::ReadFile(planted), plantedText);
    EXPECT_NE(testenv::ReadFile(win + "/tinko.ini").find("[systemsounds]"), std::string::npos)
        << "the defaults went to the Windows directory";
    EXPECT_EQ(LinesNaming(planted), 1) << stderr_;
    EXPECT_EQ(Count("start", win + "/theirs.wav"), 0);
  }
}

// A settings file the user may not write stays as it is, missing defaults and all.
TEST_F(HostileE2E, AReadOnlySettingsFileIsNotWritten) {
  std::string ini = win + "/tinko.ini";
  testenv::WriteFile(ini, "[systemsounds]\nSystemStart=\nSystemExit=\n");
  ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
  struct stat before, after;
  ASSERT_EQ(stat(ini.c_str(), &before), 0);
  EXPECT_TRUE(RunsAndCloses());
  ASSERT_EQ(stat(ini.c_str(), &after), 0);
  EXPECT_EQ(testenv::ReadFile(ini), "[systemsounds]\nSystemStart=\nSystemExit=\n");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 0777, 0444u);
}

// Lone CRs end lines: the user's assignments count, no section is added twice, and the new
// lines end the file's way.
TEST_F(HostileE2E, ASettingsFileWithCarriageReturnsKeepsItsLinesAndStyle) {
  std::string start = root / "start.wav", ini = win + "/tinko.ini";
  programtest::WriteWave(start, 40);
  testenv::WriteFile(
      ini, "[systemsounds]\rSystemStart=" + start + "\rSystemExit=\r[appsounds]\r" + "AppOpen=\r");
  EXPECT_TRUE(RunsAndCloses());
  EXPECT_EQ(Count("start", start), 1);
  std::string text = testenv::ReadFile(ini);
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  for (const char* header : {"[systemsounds]", "[appsounds]"})
    EXPECT_EQ(text.find(header), text.rfind(header)) << header << " once in\n" << text;
  EXPECT_NE(text.find("\rKeyClick=<none>\r"), std::string::npos) << text;
}

// Far beyond any settings file: unreadable to tinko, never written, said once.
TEST_F(HostileE2E, ASettingsFileOver64MBIsLeftAlone) {
  std::string start = root / "start.wav", ini = win + "/tinko.ini";
  programtest::WriteWave(start, 40);
  testenv::WriteFile(ini, "[systemsounds]\nSystemStart=" + start + "\nSystemExit=\n");
  ASSERT_EQ(truncate(ini.c_str(), (64 << 20) + 1), 0);  // sparse: costs no disk
  struct stat before, after;
  ASSERT_EQ(stat(ini.c_str(), &before), 0);
  EXPECT_TRUE(RunsAndCloses());
  ASSERT_EQ(stat(ini.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Count("start", start), 0);
  EXPECT_EQ(LinesNaming(ini), 1) << stderr_;
}

}  // namespace
