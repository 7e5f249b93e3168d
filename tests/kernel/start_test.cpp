// Starting a real program process: crt0, the window station, the loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/testenv.h"

namespace {

TEST(Start, ProgramProcess) {
  testenv::TempDir dir;
  std::string log = dir / "log";
  struct Case {
    const char* program;
    const char* show;
    int exitCode;
    std::string logText, stderrText;
  } cases[] = {
      {"kprog", "SW_SHOWMINNOACTIVE", 3,
       "KTESTLIB LibMain\nWinMain show 7 cmdline 'one two' slot * module " KERNEL_TEST_DIR
       "/kprog\nKTESTLIB STARTTHING\nKTESTLIB WEP\n",
       ""},
      {"kprog_missing", "2", 1, "KTESTLIB LibMain\nKTESTLIB WEP\n",
       "kprog_missing: cannot load KGONELIB: file not found\n"},
  };
  for (const Case& c : cases) {
    unlink(log.c_str());
    testenv::Process p = testenv::Start(
        {std::string(KERNEL_TEST_DIR) + "/" + c.program, "one", "two"},
        {{"KTEST_LOG", log}, {"WIN16_SHOW", c.show}, {"XDG_RUNTIME_DIR", dir.path()},
         {"WIN16_WINDIR", dir / "windows"}, {"WIN16_DISPLAY", "headless"}, {"WIN16_AUDIO", "null"}},
        dir.path());
    EXPECT_EQ(testenv::WaitExit(p, 20000), c.exitCode) << c.program;
    std::string text = testenv::ReadFile(log);
    // The slot comes from the window station; any will do, but it must be one.
    size_t slot = text.find("slot ");
    if (slot != std::string::npos) {
      EXPECT_NE(text[slot + 5], '0');
      text.replace(slot + 5, text.find(' ', slot + 5) - slot - 5, "*");
    }
    EXPECT_EQ(text, c.logText) << c.program;
    EXPECT_EQ(testenv::ReadFile(p.err), c.stderrText) << c.program;
  }
}

}  // namespace
