// Real crashes: the crash helper faulting under the "self" source, and, where the kernel log or
// the journal's crash records can be read here, a foreign crash heard through them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <set>

#include "kernel/mainthread.h"
#include "support/testenv.h"
#include "win16/toolhelp.h"

namespace {

void NoCoreFiles() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

TEST(SelfFaults, CallbackRunsThenTheProcessDiesOfItsSignal) {
  NoCoreFiles();
  struct Case {
    std::vector<std::string> args;
    const char* heard;
    int signal;
  } cases[] = {
      {{"segv", "self"}, "interrupt 13 on main\n", SIGSEGV},
      {{"fpe", "self"}, "interrupt 0 on main\n", SIGFPE},
      {{"ill", "self"}, "interrupt 6 on main\n", SIGILL},
      // A driver thread faults: the main thread hears it at its next loop turn.
      {{"segv", "self", "thread"}, "interrupt 13 on main\n", SIGSEGV},
      {{"ill", "self", "thread"}, "interrupt 6 on main\n", SIGILL},
  };
  testenv::TempDir dir;
  for (const Case& c : cases) {
    std::vector<std::string> argv{CRASHER};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 2 ? c.args[2] : ""));
    auto p = testenv::Start(argv, {{"WIN16_FAULTS", "self"}}, dir.path());
    EXPECT_EQ(testenv::WaitExit(p, 10000), 128 + c.signal) << testenv::ReadFile(p.err);
    EXPECT_EQ(testenv::ReadFile(p.out), c.heard);
  }
}

TEST(SelfFaults, WithoutTheSelfSourceTheCallbackIsNotCalled) {
  NoCoreFiles();
  testenv::TempDir dir;
  auto p = testenv::Start({CRASHER, "segv", "self"}, {{"WIN16_FAULTS", "none"}}, dir.path());
  EXPECT_EQ(testenv::WaitExit(p, 10000), 128 + SIGSEGV);
  EXPECT_EQ(testenv::ReadFile(p.out), "");
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// Where this machine writes crashes down for us to read.
std::string ReadableCrashLog() {
  std::string found;
  if (std::ifstream kmsg("/dev/kmsg"); kmsg && FirstLine("/proc/sys/debug/exception-trace") != "0")
    found += "kmsg ";
  if (access("/run/systemd/journal/socket", F_OK) == 0 &&
      FirstLine("/proc/sys/kernel/core_pattern").find("systemd-coredump") != std::string::npos)
    found += "journal";
  return found;
}

std::multiset<WORD> g_heard;
void CALLBACK Hear(WORD interrupt) { g_heard.insert(interrupt); }

// The kernel log from `fd` on. The kernel rate-limits fault lines machine-wide, so a crash may
// well go unlogged.
std::string KernelLog(int fd) {
  std::string all;
  char record[8192];
  for (ssize_t n; (n = read(fd, record, sizeof record)) > 0 || (n < 0 && errno == EPIPE);)
    if (n > 0) all.append(record, size_t(n)).push_back('\n');
  return all;
}

TEST(ForeignFaults, CrashesOfOtherProgramsAreHeard) {
  std::string logs = ReadableCrashLog();
  if (logs.empty())
    GTEST_SKIP() << "neither /dev/kmsg with exception traces nor the journal's crash records are "
                    "readable here";
  NoCoreFiles();
  testenv::ScopedEnv env("WIN16_FAULTS", "journal,kmsg");
  ASSERT_TRUE(InterruptRegister(0, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(Hear))));
  testenv::TempDir dir;
  const std::pair<const char*, WORD> kinds[] = {{"segv", 13}, {"fpe", 0}, {"ill", 6}};
  bool journal = logs.find("journal") != std::string::npos;
  bool logged = false;
  auto heardAll = [&] {
    for (auto [kind, interrupt] : kinds)
      if (!g_heard.count(interrupt)) return false;
    return true;
  };
  for (int attempt = 0; attempt < 4 && !heardAll(); ++attempt) {
    if (attempt) sleep(5);  // the kernel's rate limit interval
    int kmsg = open("/dev/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (kmsg >= 0) lseek(kmsg, 0, SEEK_END);
    // Each crasher dies and is reaped at once, as most crashed programs are gone before their
    // crash is read.
    std::vector<std::pair<int, WORD>> crashers;
    for (auto [kind, interrupt] : kinds) {
      if (g_heard.count(interrupt)) continue;
      auto p = testenv::Start({CRASHER, kind}, {}, dir.path());
      crashers.push_back({p.pid, interrupt});
      testenv::WaitExit(p, 5000);
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!heardAll() && std::chrono::steady_clock::now() < end) {
      win16::WaitForMainWork(50);
      win16::RunMainWork();
    }
    std::string kernelLog = kmsg >= 0 ? KernelLog(kmsg) : "";
    if (kmsg >= 0) close(kmsg);
    bool missed = false;  // a crash that was written down and still not heard
    for (auto& [pid, interrupt] : crashers) {
      bool written =
          journal || kernelLog.find("[" + std::to_string(pid) + "]") != std::string::npos;
      logged = logged || written;
      missed = missed || (written && !g_heard.count(interrupt));
    }
    if (missed) break;
  }
  InterruptUnRegister(0);
  if (!logged) GTEST_SKIP() << "the kernel logged none of the crashes (rate limit)";
  for (auto [kind, interrupt] : kinds)
    EXPECT_TRUE(g_heard.count(interrupt)) << kind << " via " << logs;
}

}  // namespace
