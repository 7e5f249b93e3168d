// The real tinko hearing other programs crash: a program that is gone before its crash is read,
// a platform program heard through the window station alone, and the windows a program leaves
// behind when it ends or crashes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/testenv.h"
#include "tinko_e2e.h"

namespace {

using programtest::SoundRecord;

class CrashE2E : public programtest::TinkoE2E {
 protected:
  void SetUp() override {
    TinkoE2E::SetUp();
    started.reserve(8);  // StartTinko hands out references into it
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);  // the crashes leave no core files
    for (const std::string& wave : {fault, close, open}) programtest::WriteWave(wave, 40);
    testenv::WriteFile(win + "/tinko.ini",
                       "[systemsounds]\nSystemStart=\nSystemExit=\nGPFault=" + fault +
                           "\n[appsounds]\nAppOpen=" + open + "\nAppClose=" + close + "\n");
  }
  size_t Count(const std::string& source, const std::string& event = "start") {
    size_t n = 0;
    for (const SoundRecord& r : Log()) n += r.event == event && r.source == source;
    return n;
  }
  bool WaitCount(const std::string& source, size_t n, const std::string& event = "start") {
    return testenv::WaitFor([&] { return Count(source, event) >= n; }, 10000);
  }
  testenv::Process& Demo(const std::vector<std::string>& commands,
                         std::map<std::string, std::string> demoEnv) {
    std::vector<std::string> argv{testenv::BinPath("win16demo")};
    argv.insert(argv.end(), commands.begin(), commands.end());
    started.push_back(testenv::Start(argv, demoEnv, root.path()));
    return started.back();
  }
  void Close(testenv::Process& tinko) {
    EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
    EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0) << testenv::ReadFile(tinko.err);
  }

  std::string fault = root / "fault.wav", close = root / "close.wav", open = root / "open.wav";
};

// The kernel's line, or the journal's record, of a crash read after the program is gone (as most
// are): counted, unless the record says it was another user's.
TEST_F(CrashE2E, AProgramGoneBeforeItsCrashIsReadIsHeard) {
  std::string log = root / "kernel.log";
  testenv::WriteFile(log, "");
  env["WIN16_FAULTS"] = "file:" + log;
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow()) << testenv::ReadFile(tinko.err);
  auto crash = [&] {
    auto crasher = testenv::Start({CRASHER, "segv"}, {}, root.path());
    std::string pid = std::to_string(crasher.pid);
    EXPECT_EQ(testenv::WaitExit(crasher, 10000), 128 + SIGSEGV);  // and reaped: gone
    return pid;
  };
  std::string pid = crash();
  std::ofstream(log, std::ios::app) << "6,1,2,-;crasher[" << pid
                                    << "]: segfault at 0 ip 0000555555555131 sp 00007ffd6b8e0a50"
                                       " error 6 in crasher[555555555000+1000]\n";
  EXPECT_TRUE(WaitCount(fault, 1)) << testenv::ReadFile(tinko.err);
  ASSERT_TRUE(WaitSound("end", "/fault.wav"));

  std::string theirs = crash(), mine = crash(), uid = std::to_string(getuid());
  std::ofstream(log, std::ios::app) << R"({"COREDUMP_PID":")" << theirs << R"(","COREDUMP_UID":")"
                                    << getuid() + 1 << R"(","COREDUMP_SIGNAL":"11"})"
                                    << "\n"
                                    << R"({"COREDUMP_PID":")" << mine << R"(","COREDUMP_UID":")"
                                    << uid << R"(","COREDUMP_SIGNAL":"11"})"
                                    << "\n";
  EXPECT_TRUE(WaitCount(fault, 2));
  EXPECT_EQ(Count(fault), 2u) << "another user's crash was heard";
  Close(tinko);
}

// Where no log can be read, a platform program's crash still reaches tinko: the program's own
// fault handler tells the window station.
TEST_F(CrashE2E, APlatformProgramsCrashIsHeardThroughTheStation) {
  env["WIN16_FAULTS"] = "station";
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow()) << testenv::ReadFile(tinko.err);
  auto demoEnv = env;
  demoEnv["WIN16_FAULTS"] = "self";
  auto& demo = Demo({"crash"}, demoEnv);
  EXPECT_EQ(testenv::WaitExit(demo, 10000), 128 + SIGSEGV) << testenv::ReadFile(demo.err);
  EXPECT_TRUE(WaitCount(fault, 1)) << testenv::ReadFile(tinko.err);
  Close(tinko);
}

// A program that ends without destroying its window, crashes, or is killed: its window closes
// for tinko's hooks, once.
TEST_F(CrashE2E, AWindowLeftBehindClosesOnce) {
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow()) << testenv::ReadFile(tinko.err);
  struct Case {
    const char* name;
    std::vector<std::string> commands;
    bool kill;
  } cases[] = {
      {"ends", {"open", "sleep", "300"}, false},
      {"crashes", {"open", "sleep", "300", "crash"}, false},
      {"is killed", {"open", "sleep", "30000"}, true},
  };
  size_t closes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t opens = Count(open, "end");
    auto& demo = Demo(c.commands, env);
    // Played to its end, so that the close is not refused for it.
    ASSERT_TRUE(WaitCount(open, opens + 1, "end")) << testenv::ReadFile(demo.err);
    if (c.kill) testenv::Signal(demo, SIGKILL);
    EXPECT_NE(testenv::WaitExit(demo, 10000), -1);
    EXPECT_TRUE(WaitCount(close, ++closes));
    // A window closed properly is heard after any second close of the one before.
    auto& marker = Demo({"open", "sleep", "300", "close"}, env);
    EXPECT_EQ(testenv::WaitExit(marker, 10000), 0);
    EXPECT_TRUE(WaitCount(close, ++closes));
    EXPECT_EQ(Count(close), closes);
    // The next program's opening would be refused while this close still plays.
    EXPECT_TRUE(WaitCount(close, closes, "end"));
  }
  Close(tinko);
}

}  // namespace
