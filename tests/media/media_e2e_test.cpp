// The real tinko: closing it while its start tune plays, and faults of other programs of this
// user playing GPFault.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <string>

#include "program/programenv.h"
#include "support/testenv.h"

namespace {

class TinkoMediaE2E : public testing::Test {
 protected:
  void SetUp() override {
    mkdir(run.c_str(), 0700);
    mkdir(win.c_str(), 0755);
    programtest::WriteWave(win + "/gpf.wav", 80);
    testenv::WriteFile(win + "/tinko.ini",
                       "[systemsounds]\nSystemStart=\nSystemExit=\nGPFault=" + win + "/gpf.wav\n");
    env = {{"WIN16_DISPLAY", "headless"},
           {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},
           {"WIN16_WINDIR", win}};
    started.reserve(8);  // Start hands out references into it
  }
  void TearDown() override {
    for (auto& p : started)
      if (p.pid > 0) testenv::WaitExit(p, 0);
  }
  testenv::Process& Start(const std::vector<std::string>& argv,
                          const std::map<std::string, std::string>& extra = {}) {
    auto e = env;
    for (const auto& [k, v] : extra) e[k] = v;
    started.push_back(testenv::Start(argv, e, root.path()));
    return started.back();
  }
  bool GpFaultPlayed(int ms) {
    return testenv::WaitFor(
        [&] {
          for (const auto& r : programtest::ReadSoundLog(capture))
            if (r.event == "start" && r.source == win + "/gpf.wav") return true;
          return false;
        },
        ms);
  }
  // The main dialog has counted the devices (which writes system.ini); the fault callback is
  // installed right after.
  bool TinkoUp() {
    bool up = testenv::WaitFor(
        [&] {
          return testenv::ReadFile(win + "/system.ini").find("AVIVideo") != std::string::npos;
        },
        10000);
    usleep(300 * 1000);
    return up;
  }

  testenv::TempDir root;
  std::string run = root / "run", win = root / "win", capture = root / "capture";
  std::map<std::string, std::string> env;
  std::vector<testenv::Process> started;
};

int Count(const std::string& capture, const std::string& event, const std::string& source);

TEST_F(TinkoMediaE2E, RecordedSegfaultOfAProcessOfThisUserPlaysGPFault) {
  std::string kernelLog = root / "kern.log";
  testenv::WriteFile(kernelLog, "");
  auto& tinko = Start({testenv::BinPath("tinko")}, {{"WIN16_FAULTS", "file:" + kernelLog}});
  ASSERT_TRUE(TinkoUp());
  auto& victim = Start({"/bin/sleep", "30"});
  std::ofstream(kernelLog, std::ios::app)
      << "[ 812.345678] sleep[" << victim.pid
      << "]: segfault at 0 ip 000055d1 sp 00007ffc error 6 in sleep[55d1+4000]\n";
  EXPECT_TRUE(GpFaultPlayed(5000));
  // Played to its end, so that a second would not be refused for it.
  EXPECT_TRUE(testenv::WaitFor([&] { return Count(capture, "end", win + "/gpf.wav") == 1; }, 5000));
  // A record that says the crash was another user's: no second sound.
  std::ofstream(kernelLog, std::ios::app) << R"({"COREDUMP_PID":"999999","COREDUMP_UID":")"
                                          << getuid() + 1 << R"(","COREDUMP_SIGNAL":"11"})"
                                          << "\n";
  usleep(300 * 1000);
  int sounds = 0;
  for (const auto& r : programtest::ReadSoundLog(capture))
    sounds += r.event == "start" && r.source == win + "/gpf.wav";
  EXPECT_EQ(sounds, 1);
  testenv::Signal(tinko, SIGTERM);
}

TEST_F(TinkoMediaE2E, RealCrashOfAnotherProgramPlaysGPFault) {
  std::ifstream kmsg("/dev/kmsg");
  std::ifstream trace("/proc/sys/debug/exception-trace");
  std::string traceOn;
  if (trace) std::getline(trace, traceOn);
  if (!kmsg || traceOn == "0") GTEST_SKIP() << "the kernel log is not readable here";
  Start({testenv::BinPath("tinko")}, {{"WIN16_FAULTS", "kmsg"}});
  ASSERT_TRUE(TinkoUp());
  // Gone before its line is read, as most crashed programs are.
  auto& crasher = Start({CRASHER, "segv"});
  testenv::WaitExit(crasher, 10000);
  EXPECT_TRUE(GpFaultPlayed(5000));
}

int Count(const std::string& capture, const std::string& event, const std::string& source) {
  int n = 0;
  for (const auto& r : programtest::ReadSoundLog(capture))
    n += r.event == event && r.source == source;
  return n;
}

// The close arrives in the player's wait loop: the tune stops, SystemExit plays there and once
// more at the end of WinMain, and tinko exits with 0.
TEST_F(TinkoMediaE2E, ClosingDuringTheStartTuneShutsDownTwice) {
  std::string tune = root / "start tune.mid";
  testenv::WriteFile(tune, testenv::ReadFile(std::string(WIN16_MEDIA_DIR) + "/tune.mid"));
  programtest::WriteWave(win + "/exit.wav", 60);
  testenv::WriteFile(win + "/tinko.ini",
                     "[systemsounds]\nSystemStart=" + tune + "\nSystemExit=" + win + "/exit.wav\n");
  auto& tinko = Start({testenv::BinPath("tinko")});
  if (!testenv::WaitFor([&] { return Count(capture, "start", tune) == 1; }, 10000))
    GTEST_SKIP() << "no MIDI output here (no General MIDI SoundFont)";
  auto& ctl = Start({testenv::BinPath("win16ctl"), "post", "TinkoClass", "WM_CLOSE"});
  EXPECT_EQ(testenv::WaitExit(ctl, 10000), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0);
  EXPECT_EQ(Count(capture, "stop", tune), 1);  // cut short, not played to its end
  EXPECT_EQ(Count(capture, "end", tune), 0);
  EXPECT_EQ(Count(capture, "start", win + "/exit.wav"), 2);
}

}  // namespace
