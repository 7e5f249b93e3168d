// The end of the session: a process with a window gets SIGTERM, hears WM_QUERYENDSESSION then
// WM_ENDSESSION(TRUE), and ends with exit code 0.
#include <gtest/gtest.h>

#include <csignal>

#include "support/testenv.h"

namespace {

TEST(SessionTest, SigtermSendsEndSessionAndExitsWithZero) {
  testenv::TempDir dir;
  std::string log = dir / "session.log";
  testenv::Process p = testenv::Start({USER_PEER, "session", log},
                                      {{"WIN16_DISPLAY", "headless"},
                                       {"WIN16_AUDIO", "null"},
                                       {"WIN16_WINDIR", dir.path()},
                                       {"XDG_RUNTIME_DIR", dir.path()}},
                                      dir.path());
  ASSERT_TRUE(testenv::WaitFor([&] { return testenv::ReadFile(p.out) == "ready\n"; }, 10000));
  testenv::Signal(p, SIGTERM);
  EXPECT_EQ(testenv::WaitExit(p, 10000), 0);
  EXPECT_EQ(testenv::ReadFile(log), "query\nend 1\n");
}

}  // namespace
