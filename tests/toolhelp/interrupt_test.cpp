// InterruptRegister / InterruptUnRegister with recorded crash lines fed through
// WIN16_FAULTS=file:PATH: what reaches the callback, on which thread, and what does not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "kernel/mainthread.h"
#include "support/testenv.h"
#include "win16/kernel.h"
#include "win16/toolhelp.h"

namespace {

std::vector<WORD> g_heard;
std::vector<std::thread::id> g_threads;

void CALLBACK Record(WORD interrupt) {
  g_heard.push_back(interrupt);
  g_threads.push_back(std::this_thread::get_id());
}

FARPROC Proc(void (*proc)(WORD)) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(proc));
}

// Turns the main loop (as GetMessage does) until `count` interrupts were heard or `ms` passed.
bool PumpUntil(size_t count, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (g_heard.size() < count && std::chrono::steady_clock::now() < end) {
    win16::WaitForMainWork(20);
    win16::RunMainWork();
  }
  return g_heard.size() >= count;
}

// A child that sleeps, optionally as another user; killed and reaped at the end. Returns once
// the child runs `sleep`, its privileges dropped: the exec closes the pipe's write end.
pid_t Sleeper(int uid = -1) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    if (uid >= 0 && setuid(uid_t(uid)) != 0) _exit(1);
    execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
    _exit(1);
  }
  close(ready[1]);
  char c;
  while (read(ready[0], &c, 1) < 0 && errno == EINTR) {
  }
  close(ready[0]);
  return pid;
}

class InterruptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_heard.clear();
    g_threads.clear();
    log_ = dir_ / "faults.log";
    testenv::WriteFile(log_, "");
  }
  void TearDown() override {
    InterruptUnRegister(0);
    for (pid_t pid : children_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t Child(int uid = -1) {
    children_.push_back(Sleeper(uid));
    return children_.back();
  }
  void Append(const std::string& line) { std::ofstream(log_, std::ios::app) << line << "\n"; }
  static std::string Segfault(int pid) {
    return "6,1," + std::to_string(pid) + ",-;prog[" + std::to_string(pid) +
           "]: segfault at 0 ip 0000555555555131 sp 00007ffd6b8e0a50 error 6 in "
           "prog[555555555000+1000]";
  }

  testenv::TempDir dir_;
  std::string log_;
  testenv::ScopedEnv sources_{"WIN16_FAULTS", nullptr};
  std::vector<pid_t> children_;
};

TEST_F(InterruptTest, OneRegistrationPerTask) {
  EXPECT_FALSE(InterruptRegister(0, nullptr));
  EXPECT_FALSE(InterruptUnRegister(0));
  EXPECT_TRUE(InterruptRegister(0, Proc(Record)));
  EXPECT_FALSE(InterruptRegister(0, Proc(Record)));
  EXPECT_FALSE(InterruptRegister(HTASK(GetCurrentTask() + 1), Proc(Record)));  // not our task
  EXPECT_TRUE(InterruptUnRegister(GetCurrentTask()));
  EXPECT_FALSE(InterruptUnRegister(0));
  EXPECT_TRUE(InterruptRegister(0, Proc(Record)));
}

TEST_F(InterruptTest, RecordedCrashesReachTheCallbackOnTheMainThread) {
  testenv::ScopedEnv env("WIN16_FAULTS", ("file:" + log_).c_str());
  unsigned me = getuid();
  pid_t a = Child(), b = Child(), c = Child(), d = Child(), last = Child();
  std::string uid = std::to_string(me), otherUid = std::to_string(me + 1);
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);

  Append(Segfault(a));
  Append("[ 8123.456789] traps: calc[" + std::to_string(b) +
         "] trap divide error ip:55 sp:7ffc error:0");
  Append("traps: tool[" + std::to_string(c) + "] trap invalid opcode ip:55 sp:7ffc error:0");
  Append(R"({"COREDUMP_PID":"3999001","COREDUMP_UID":")" + uid + R"(","COREDUMP_SIGNAL":"8"})");
  Append(R"({"COREDUMP_PID":"3999002","COREDUMP_UID":")" + uid + R"(","COREDUMP_SIGNAL":"7"})");
  Append(R"({"_TRANSPORT":"kernel","MESSAGE":"traps: x[)" + std::to_string(d) +
         R"(] general protection fault ip:1"})");
  Append(Segfault(gone));  // nothing says whose it was: counted
  // Passed over: another user's crash, this process itself, the same crash seen again through
  // the journal, and lines that are no crash of a program.
  Append(R"({"COREDUMP_PID":"3999003","COREDUMP_UID":")" + otherUid +
         R"(","COREDUMP_SIGNAL":"11"})");
  Append(Segfault(getpid()));
  Append(R"({"COREDUMP_PID":")" + std::to_string(a) + R"(","COREDUMP_UID":")" + uid +
         R"(","COREDUMP_SIGNAL":"11"})");
  Append(
      "6,2,3,-;general protection fault, probably for non-canonical address 0xdead: 0000 [#1] SMP");
  Append("not a log line at all");
  Append(Segfault(last));

  ASSERT_TRUE(InterruptRegister(0, Proc(Record)));
  ASSERT_TRUE(PumpUntil(8, 5000));
  PumpUntil(9, 200);  // anything wrongly let through would come before the last line anyway
  EXPECT_EQ(g_heard, (std::vector<WORD>{13, 0, 6, 0, 13, 13, 13, 13}));
  for (auto id : g_threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(InterruptTest, AnotherUsersLiveProcessIsPassedOver) {
  pid_t foreign = 0;
  if (getuid() == 0) {
    foreign = Child(65534);
  } else if (std::ifstream status("/proc/1/status"); status) {
    foreign = 1;  // init belongs to root
  }
  if (!foreign) GTEST_SKIP() << "no process of another user to point at";
  testenv::ScopedEnv env("WIN16_FAULTS", ("file:" + log_).c_str());
  pid_t mine = Child();
  Append(Segfault(foreign));
  Append(Segfault(mine));
  ASSERT_TRUE(InterruptRegister(0, Proc(Record)));
  ASSERT_TRUE(PumpUntil(1, 5000));
  PumpUntil(2, 200);
  EXPECT_EQ(g_heard, (std::vector<WORD>{13}));
}

TEST_F(InterruptTest, NothingArrivesAfterUnRegister) {
  testenv::ScopedEnv env("WIN16_FAULTS", ("file:" + log_).c_str());
  ASSERT_TRUE(InterruptRegister(0, Proc(Record)));
  Append(Segfault(Child()));  // followed: appended after the source opened
  ASSERT_TRUE(PumpUntil(1, 5000));
  // A notification already queued for the main thread when the program unregisters is dropped.
  Append(Segfault(Child()));
  ASSERT_TRUE(win16::WaitForMainWork(5000));
  EXPECT_TRUE(InterruptUnRegister(0));
  EXPECT_FALSE(PumpUntil(2, 300));
  EXPECT_EQ(g_heard.size(), 1u);
}

TEST_F(InterruptTest, NoSourceMeansNoNotificationsButRegistrationWorks) {
  testenv::ScopedEnv env("WIN16_FAULTS", "none");
  EXPECT_TRUE(InterruptRegister(0, Proc(Record)));
  EXPECT_FALSE(PumpUntil(1, 100));
}

}  // namespace
