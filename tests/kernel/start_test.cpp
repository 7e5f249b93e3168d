// Starting a real program process: crt0, the window station, the loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "support/testenv.h"

namespace {

TEST(Start, ProgramProcess) {
  testenv::TempDir dir;
  std::string log = dir / "log";
  struct Case {
    const char* program;
    const char* show;
    std::vector<std::string> options;
    int exitCode;
    std::string logText, stderrText;
  } cases[] = {
      {"kprog",
       "SW_SHOWMINNOACTIVE",
       {},
       3,
       "KTESTLIB LibMain\nWinMain show 7 cmdline 'one two' slot * module " KERNEL_TEST_DIR
       "/kprog\nKTESTLIB STARTTHING\nKTESTLIB WEP\n",
       ""},
      {"kprog_missing",
       "2",
       {},
       1,
       "KTESTLIB LibMain\nKTESTLIB WEP\n",
       "kprog_missing: cannot load KGONELIB: file not found\n"},
      // The launcher's options are the platform's: they win over WIN16_SHOW and never reach
      // the program's command line.
      {"kprog",
       "7",
       {"--maximized", "--"},
       3,
       "KTESTLIB LibMain\nWinMain show 3 cmdline 'one two' slot * module " KERNEL_TEST_DIR
       "/kprog\nKTESTLIB STARTTHING\nKTESTLIB WEP\n",
       ""},
      {"kprog", "", {"--show=SW_BOGUS"}, 2, "", "kprog: no such show command: SW_BOGUS\n"},
  };
  for (const Case& c : cases) {
    unlink(log.c_str());
    std::vector<std::string> argv = {std::string(KERNEL_TEST_DIR) + "/" + c.program};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.insert(argv.end(), {"one", "two"});
    testenv::Process p = testenv::Start(argv,
                                        {{"KTEST_LOG", log},
                                         {"WIN16_SHOW", c.show},
                                         {"XDG_RUNTIME_DIR", dir.path()},
                                         {"WIN16_WINDIR", dir / "windows"},
                                         {"WIN16_DISPLAY", "headless"},
                                         {"WIN16_AUDIO", "null"}},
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
    std::string err = testenv::ReadFile(p.err);
    // A refused launch follows its reason with the usage.
    if (c.exitCode == 2 && err.starts_with(c.stderrText + "usage: kprog ")) err = c.stderrText;
    EXPECT_EQ(err, c.stderrText) << c.program;
  }
}

}  // namespace
