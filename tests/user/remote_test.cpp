// Another process's windows: calls on a handle of another slot go through the window station
// and act in the process that owns the window (what a program's second copy relies on).
#include <gtest/gtest.h>

#include <csignal>

#include "support/testenv.h"
#include "user_fixture.h"

namespace {

TEST(RemoteTest, CallsOnAnotherProcesssWindowActThere) {
  testenv::TempDir dir;
  std::map<std::string, std::string> env = {{"WIN16_DISPLAY", "headless"},
                                            {"WIN16_AUDIO", "null"},
                                            {"WIN16_WINDIR", dir.path()},
                                            {"XDG_RUNTIME_DIR", dir.path()}};
  testenv::Process owner = testenv::Start({USER_PEER, "owner"}, env, dir.path());
  std::string handle;
  ASSERT_TRUE(testenv::WaitFor(
      [&] {
        handle = testenv::ReadFile(owner.out);
        return handle.find('\n') != std::string::npos;
      },
      10000));
  std::string report = dir / "report.txt";
  testenv::Process caller = testenv::Start(
      {USER_PEER, "caller", handle.substr(0, handle.find('\n')), report}, env, dir.path());
  EXPECT_EQ(testenv::WaitExit(caller, 20000), 0);
  EXPECT_EQ(testenv::WaitExit(owner, 10000), 0);  // the posted message ended its loop
  EXPECT_EQ(testenv::ReadFile(report),
            "window 1 visible 0 iconic 1 visible 1 iconic 0 zoomed 1 send 42 text Remote "
            "class RemoteTest caption 1 found 1 posted 1");
}

TEST(RemoteTest, SystemWideHooksHearOtherProcesses) {
  testenv::TempDir dir;
  std::map<std::string, std::string> env = {{"WIN16_DISPLAY", "headless"},
                                            {"WIN16_AUDIO", "null"},
                                            {"WIN16_WINDIR", dir.path()},
                                            {"XDG_RUNTIME_DIR", dir.path()}};
  testenv::Process hooker = testenv::Start({USER_PEER, "hooker"}, env, dir.path());
  ASSERT_TRUE(testenv::WaitFor([&] { return testenv::ReadFile(hooker.out) == "ready\n"; }, 10000));
  // Only the other process's window operations follow.
  testenv::Process creator = testenv::Start({USER_PEER, "creator"}, env, dir.path());
  EXPECT_EQ(testenv::WaitExit(creator, 20000), 0);
  testenv::Signal(hooker, SIGTERM);
  EXPECT_EQ(testenv::WaitExit(hooker, 10000), 0);
  std::string out = testenv::ReadFile(hooker.out);
  EXPECT_NE(out.find("cbt 3\n"), std::string::npos) << out;  // HCBT_CREATEWND
  EXPECT_NE(out.find("cbt 4\n"), std::string::npos) << out;  // HCBT_DESTROYWND
}

}  // namespace
