// The end of the session: a child process with a window gets SIGTERM, hears
// WM_QUERYENDSESSION then WM_ENDSESSION(TRUE), and ends with exit code 0.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/testenv.h"
#include "win16/user.h"

namespace {

std::ofstream* g_out;

LRESULT CALLBACK SessionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) *g_out << "query\n" << std::flush;
  if (message == WM_ENDSESSION) *g_out << "end " << wParam << "\n" << std::flush;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

[[noreturn]] void RunChild(const std::string& logPath, int readyFd) {
  std::ofstream out(logPath);
  g_out = &out;
  WNDCLASS wc{};
  wc.lpfnWndProc = SessionProc;
  wc.lpszClassName = "SessionTest";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("SessionTest", "s", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, 0, 0, 0, nullptr);
  char ok = hwnd ? 'y' : 'n';
  if (write(readyFd, &ok, 1) != 1) _exit(3);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  _exit(2);  // the loop must not end by itself
}

TEST(SessionTest, SigtermSendsEndSessionAndExitsWithZero) {
  testenv::TempDir dir;
  std::string logPath = dir / "session.log";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipeFds[0]);
    RunChild(logPath, pipeFds[1]);
  }
  close(pipeFds[1]);
  char ready = 0;
  ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
  close(pipeFds[0]);
  ASSERT_EQ(ready, 'y');
  kill(pid, SIGTERM);
  int status = 0;
  bool exited = testenv::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
  if (!exited) kill(pid, SIGKILL), waitpid(pid, &status, 0);
  ASSERT_TRUE(exited);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testenv::ReadFile(logPath), "query\nend 1\n");
}

}  // namespace
