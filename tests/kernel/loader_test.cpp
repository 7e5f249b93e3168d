#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/library.h"
#include "support/testenv.h"
#include "windows.h"

namespace {

using win16::kernel::RunModule;

class Loader : public ::testing::Test {
 protected:
  std::string Log() { return testenv::FileExists(log_) ? testenv::ReadFile(log_) : ""; }

  testenv::TempDir dir_;
  std::string log_ = dir_ / "log";
  testenv::ScopedEnv env_{"KTEST_LOG", log_.c_str()};
};

TEST_F(Loader, LoadLibraryRunsLibMainOnceAndWepAtTheLastFree) {
  HINSTANCE lib = LoadLibrary("KTESTLIB");
  ASSERT_GE(lib, 32);
  EXPECT_EQ(LoadLibrary("ktestlib.dll"), lib);
  EXPECT_EQ(GetModuleHandle("KTestLib"), lib);
  EXPECT_EQ(Log(), "KTESTLIB LibMain\n");

  FARPROC byName = GetProcAddress(lib, "addtwo");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(2)), byName);
  EXPECT_EQ(GetProcAddress(lib, "#2"), byName);
  EXPECT_EQ(reinterpret_cast<int (*)(int, int)>(byName)(2, 3), 5);
  EXPECT_EQ(GetProcAddress(lib, "NOSUCH"), nullptr);
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(3)), nullptr);
  EXPECT_EQ(GetProcAddress(0, "ADDTWO"), nullptr);

  char path[512];
  int n = GetModuleFileName(lib, path, sizeof path);
  EXPECT_EQ(std::string(path, n).substr(n - 15), "/libktestlib.so");

  FreeLibrary(lib);
  EXPECT_EQ(Log(), "KTESTLIB LibMain\n");
  FreeLibrary(lib);
  EXPECT_EQ(Log(), "KTESTLIB LibMain\nKTESTLIB WEP\n");
  EXPECT_EQ(GetModuleHandle("KTESTLIB"), 0);
  FreeLibrary(lib);  // harmless
}

TEST_F(Loader, LoadLibraryFailures) {
  struct Case {
    const char* name;
    HINSTANCE error;
  } cases[] = {{"NOSUCHLIB", 2}, {"", 2}, {"KNOTWIN16", 11}, {"KFAILLIB", 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(LoadLibrary(c.name), c.error) << c.name;
    EXPECT_EQ(GetModuleHandle(c.name), 0) << c.name;
  }
  EXPECT_EQ(Log(), "KFAILLIB LibMain\n");
}

// The program the loader tests start: it records its start and calls its import.
FARPROC g_startThing = nullptr;
std::string g_startedWith;

int PASCAL TestWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show) {
  g_startedWith = std::string(cmdLine) + " show " + std::to_string(show);
  reinterpret_cast<void (*)()>(g_startThing)();
  char path[64];
  GetModuleFileName(instance, path, sizeof path);
  g_startedWith += std::string(" ") + path;
  return previous == 0 ? 7 : 1;
}

WIN16MODULEINFO ProgramWith(const WIN16IMPORT* imports, size_t count) {
  return {"KPROG", nullptr, 0, nullptr, 0, imports, count, TestWinMain, nullptr};
}

TEST_F(Loader, BindsImportsAndRunsLibMainBeforeWinMain) {
  const WIN16IMPORT imports[] = {{"KTESTLIB", 6, &g_startThing}, {"ktestlib", 2, nullptr}};
  FARPROC add = nullptr;
  const WIN16IMPORT both[] = {imports[0], {"ktestlib", 2, &add}};
  WIN16MODULEINFO program = ProgramWith(both, 2);
  g_startedWith.clear();
  EXPECT_EQ(RunModule(&program, "/opt/k/kprog", "kprog", "a b", SW_SHOWMINNOACTIVE), 7);
  EXPECT_EQ(g_startedWith, "a b show 7 /opt/k/kprog");
  EXPECT_NE(add, nullptr);
  EXPECT_EQ(Log(), "KTESTLIB LibMain\nKTESTLIB STARTTHING\nKTESTLIB WEP\n") << "loaded once";
  EXPECT_EQ(GetModuleHandle("KTESTLIB"), 0);
}

TEST_F(Loader, AnImportThatCannotBeBoundStopsTheStart) {
  FARPROC unused = nullptr;
  struct Case {
    WIN16IMPORT second;
    const char* message;
  } cases[] = {
      {{"NOSUCHLIB", 1, &unused}, "kprog: cannot load NOSUCHLIB: file not found\n"},
      {{"KTESTLIB", 99, &unused}, "kprog: cannot load KTESTLIB: no export with ordinal 99\n"},
  };
  for (const Case& c : cases) {
    unlink(log_.c_str());
    const WIN16IMPORT imports[] = {{"KTESTLIB", 6, &g_startThing}, c.second};
    WIN16MODULEINFO program = ProgramWith(imports, 2);
    g_startedWith.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunModule(&program, "/opt/k/kprog", "kprog", "", SW_SHOWNORMAL), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(g_startedWith, "") << "WinMain never ran";
    EXPECT_EQ(Log(), "KTESTLIB LibMain\nKTESTLIB WEP\n") << "what was loaded is freed";
    EXPECT_EQ(GetModuleHandle("KPROG"), 0);
  }
}

TEST(ShowCommand, NumbersAndNames) {
  struct Case {
    const char* text;
    int show;
    bool valid;
  } cases[] = {
      {nullptr, SW_SHOWNORMAL, true},
      {"", SW_SHOWNORMAL, true},
      {"7", 7, true},
      {"0", SW_HIDE, true},
      {"SW_SHOWMINNOACTIVE", 7, true},
      {"sw_restore", SW_RESTORE, true},
      {"Hide", SW_HIDE, true},
      {"SW_MAXIMIZE", 3, true},
      {"10", SW_SHOWNORMAL, false},
      {"7x", SW_SHOWNORMAL, false},
      {"SW_BOGUS", SW_SHOWNORMAL, false},
  };
  for (const Case& c : cases) {
    bool valid = false;
    EXPECT_EQ(win16::kernel::ShowCommandOf(c.text, &valid), c.show) << (c.text ? c.text : "null");
    EXPECT_EQ(valid, c.valid) << (c.text ? c.text : "null");
  }
}

TEST(ShowCommand, LauncherOptionsComeFirstAndWinOverTheEnvironment) {
  struct Case {
    std::vector<const char*> args;
    const char* env;
    int show;
    const char* cmdLine;
    bool help;
    bool error;
    bool warning;
  } cases[] = {
      {{}, nullptr, SW_SHOWNORMAL, "", false, false, false},
      {{"--minimized"}, nullptr, SW_SHOWMINNOACTIVE, "", false, false, false},
      {{"--minimized"}, "SW_SHOWMAXIMIZED", SW_SHOWMINNOACTIVE, "", false, false, false},
      {{}, "7", SW_SHOWMINNOACTIVE, "", false, false, false},
      {{"--maximized", "a", "--minimized"},
       nullptr,
       SW_SHOWMAXIMIZED,
       "a --minimized",
       false,
       false,
       false},
      {{"--show=sw_hide", "one", "two"}, nullptr, SW_HIDE, "one two", false, false, false},
      {{"--", "--minimized"}, nullptr, SW_SHOWNORMAL, "--minimized", false, false, false},
      {{"--other"}, nullptr, SW_SHOWNORMAL, "--other", false, false, false},
      {{"--help"}, nullptr, SW_SHOWNORMAL, "", true, false, false},
      {{"--show=11"}, nullptr, SW_SHOWNORMAL, "", false, true, false},
      {{"--show="}, nullptr, SW_SHOWNORMAL, "", false, true, false},
      {{}, "bogus", SW_SHOWNORMAL, "", false, false, true},
      {{"--show=1"}, "bogus", SW_SHOWNORMAL, "", false, false, false},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"/usr/bin/prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    win16::kernel::Launch launch = win16::kernel::ParseLaunch(int(argv.size()), argv.data(), c.env);
    EXPECT_EQ(launch.show, c.show) << label;
    EXPECT_EQ(launch.cmdLine, c.cmdLine) << label;
    EXPECT_EQ(launch.help, c.help) << label;
    EXPECT_EQ(!launch.error.empty(), c.error) << label;
    EXPECT_EQ(!launch.warning.empty(), c.warning) << label;
  }
}

}  // namespace
