// The real tinko and win16ctl, as a user runs them: each test has its own desktop (window
// station), Windows directory and sound log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "programenv.h"
#include "support/testenv.h"
#include "tinko_e2e.h"

namespace {

using programtest::ReadSoundLog;
using programtest::Records;
using programtest::SoundRecord;
using programtest::TinkoE2E;

TEST_F(TinkoE2E, FirstStartWritesDefaultsAndPlaysStartThenExitToItsEnd) {
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitSound("start", "/TONE01.WAV")) << testenv::ReadFile(tinko.err);
  const SoundRecord* start = Find("start", "/TONE01.WAV");
  EXPECT_EQ(start->flags, 0x11u);
  EXPECT_EQ(start->source, testenv::BinPath("TONE01.WAV"));

  std::string ini = testenv::ReadFile(win + "/tinko.ini");
  for (const char* line : {"AppOpen=", "AppMoveSize=", "SystemStart=", "KeyClick=<none>",
                           "MouseClick=<none>", "IconAsterisk="})
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  EXPECT_NE(ini.find("SystemExit=" + testenv::BinPath("TONE08.WAV")), std::string::npos) << ini;
  EXPECT_EQ(ini.find("[Settings]"), std::string::npos);

  ASSERT_TRUE(WaitWindow());
  // SystemExit carries SND_NOSTOP: it would be refused while SystemStart still plays.
  ASSERT_TRUE(WaitSound("end", "/TONE01.WAV"));
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
  const SoundRecord* exit = Find("start", "/TONE08.WAV");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->flags, 0x12u);
  EXPECT_NE(Find("end", "/TONE08.WAV"), nullptr) << "SystemExit was cut off";
}

TEST_F(TinkoE2E, HiddenStartThenASecondCopyRestoresTheFirstSilently) {
  auto& first = StartTinko("7");
  ASSERT_TRUE(WaitSound("start", "/TONE01.WAV")) << testenv::ReadFile(first.err);
  ASSERT_TRUE(WaitWindow());
  std::string line = TinkoLine();
  EXPECT_NE(line.find(" hidden iconic"), std::string::npos) << line;

  size_t before = Log().size();
  auto& second = StartTinko();
  EXPECT_EQ(testenv::WaitExit(second, 10000), 0);
  EXPECT_TRUE(
      testenv::WaitFor([&] { return TinkoLine().find(" visible") != std::string::npos; }, 3000));
  line = TinkoLine();
  EXPECT_EQ(line.find("iconic"), std::string::npos) << line;
  for (const auto& r : Log()) EXPECT_NE(r.pid, second.pid) << "the second copy played " << r.source;
  // The first copy's hooks hear its own window come back from the icon: AppRestore only.
  auto log = Log();
  for (size_t i = before; i < log.size(); ++i)
    if (log[i].event == "start" || log[i].event == "refused") {
      EXPECT_TRUE(log[i].source.ends_with("/TONE05.WAV")) << log[i].event << " " << log[i].source;
    }
}

TEST_F(TinkoE2E, MinimizedStartShowsAnIcon) {
  StartTinko("SW_SHOWMINIMIZED");
  ASSERT_TRUE(WaitWindow());
  EXPECT_TRUE(testenv::WaitFor(
      [&] { return TinkoLine().find("visible iconic") != std::string::npos; }, 3000))
      << TinkoLine();
}

TEST_F(TinkoE2E, SessionEndPlaysSystemExit) {
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow());
  ASSERT_TRUE(WaitSound("end", "/TONE01.WAV"));
  testenv::Signal(tinko, SIGTERM);
  EXPECT_TRUE(WaitSound("start", "/TONE08.WAV"));
  EXPECT_NE(testenv::WaitExit(tinko, 10000), -1) << "still running after the session ended";
}

TEST_F(TinkoE2E, EnabledInLowerCaseIsSilent) {
  testenv::WriteFile(win + "/tinko.ini", "[Settings]\nENABLED=true\n");
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow());
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
  EXPECT_TRUE(Records(Log(), "start").empty());
}

TEST_F(TinkoE2E, AboutBoxPlaysItsSoundEachTimeAndClosesByOkOrEscape) {
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow());
  ASSERT_TRUE(WaitSound("end", "/TONE01.WAV"));
  const char* closers[][2] = {{"press", "1"}, {"key", "VK_ESCAPE"}};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(closers[round][0]);
    EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_SYSCOMMAND", "100"}), 0);
    std::string out;
    ASSERT_TRUE(testenv::WaitFor(
        [&] {
          Ctl({"list"}, &out);
          return out.find("\"About Tinko for Windows\"") != std::string::npos;
        },
        5000))
        << out;
    // The sound plays to its end inside WM_INITDIALOG, before the box shows.
    auto memory = Records(Log(), "end");
    std::erase_if(memory, [](const SoundRecord& r) { return r.source != "memory"; });
    EXPECT_EQ(memory.size(), size_t(round + 1));
    EXPECT_EQ(Find("start", "memory")->flags, 0x6u);

    std::string about = out.substr(out.rfind('\n', out.find("\"About Tinko for Windows\"")) + 1, 6);
    std::string children;
    Ctl({"children", about}, &children);
    EXPECT_NE(children.find("\"Version 3.0\""), std::string::npos) << children;
    EXPECT_EQ(Ctl({closers[round][0], about, closers[round][1]}), 0);
    EXPECT_TRUE(testenv::WaitFor(
        [&] {
          Ctl({"list"}, &out);
          return out.find("About Tinko") == std::string::npos;
        },
        3000))
        << out;
  }
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
}

TEST_F(TinkoE2E, SwitchBoxesWriteAtOnceAndHelpOpensTheHelpFile) {
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow());
  std::string children;
  Ctl({"children", "TinkoClass"}, &children);
  std::string dialog = children.substr(0, 6);  // the main dialog is the only child
  ASSERT_NE(children.find("#32770"), std::string::npos) << children;

  struct {
    const char* id;
    const char* written;
  } clicks[] = {{"203", "ENABLED=FALSE"}, {"203", "ENABLED=TRUE"}, {"213", "HIDEICON=FALSE"}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.written);
    EXPECT_EQ(Ctl({"press", dialog, click.id}), 0);
    EXPECT_TRUE(testenv::WaitFor(
        [&] {
          return testenv::ReadFile(win + "/tinko.ini").find(click.written) != std::string::npos;
        },
        3000))
        << testenv::ReadFile(win + "/tinko.ini");
  }

  EXPECT_EQ(Ctl({"press", dialog, "212"}), 0);
  std::string out;
  EXPECT_TRUE(testenv::WaitFor(
      [&] {
        Ctl({"list"}, &out);
        return out.find("MS_WINHELP \"TINKO - Help\"") != std::string::npos;
      },
      5000))
      << out;
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
}

}  // namespace
