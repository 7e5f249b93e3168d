// The real tinko among the other processes of its window station: peers that flood it with
// connections or never read their answers, and programs that see it hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/host.h"
#include "drivers/station.h"
#include "station/protocol.h"
#include "support/testenv.h"
#include "tinko_e2e.h"
#include "windows.h"

namespace {

using programtest::SoundRecord;

class StationE2E : public programtest::TinkoE2E {
 protected:
  void SetUp() override {
    TinkoE2E::SetUp();
    started.reserve(8);  // StartTinko hands out references into it
    programtest::WriteWave(open, 40);
    testenv::WriteFile(win + "/tinko.ini",
                       "[systemsounds]\nSystemStart=\nSystemExit=\n"
                       "[appsounds]\nAppOpen=" +
                           open + "\nAppMinimize=" + minimize + "\n");
    programtest::WriteWave(minimize, 40);
  }
  void TearDown() override {
    for (int fd : sockets) close(fd);
    TinkoE2E::TearDown();
  }
  // A connection to tinko's slot, or -1 when it is not taken (now or within a moment).
  int Connect(int attempts = 1) {
    for (int i = 0; i < attempts; ++i) {
      int fd = TryConnect();
      if (fd >= 0 || errno != EAGAIN) return fd;
      usleep(10000);
    }
    return -1;
  }
  int TryConnect() {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s/win16/slot-1.sock", run.c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      sockets.push_back(fd);
      return fd;
    }
    int error = errno;
    if (fd >= 0) close(fd);
    errno = error;
    return -1;
  }
  // A program's window opening is heard.
  bool OpenHeard() {
    size_t before = Count("start", open);
    auto demo =
        testenv::Start({testenv::BinPath("win16demo"), "open", "sleep", "20000"}, env, root.path());
    bool heard = testenv::WaitFor([&] { return Count("start", open) > before; }, 10000);
    testenv::WaitExit(demo, 0);
    return heard;
  }
  size_t Count(const std::string& event, const std::string& source) {
    size_t n = 0;
    for (const SoundRecord& r : Log()) n += r.event == event && r.source == source;
    return n;
  }
  // CPU seconds a process has used.
  static double CpuSeconds(int pid) {
    std::string stat = testenv::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t at = stat.rfind(')');
    if (at == std::string::npos) return 0;
    char* p = stat.data() + at + 2;
    for (int field = 3; field < 14; ++field) p = strchr(p, ' ') + 1;
    char* end;
    double ticks = double(strtoull(p, &end, 10));
    ticks += double(strtoull(end + 1, nullptr, 10));
    return ticks / double(sysconf(_SC_CLK_TCK));
  }

  std::string open = root / "open.wav", minimize = root / "minimize.wav";
  std::vector<int> sockets;
};

// Ten peers that ask and never read their answers, then a thousand idle connections: tinko
// keeps serving everyone else, hears other programs' windows, and does not spin.
TEST_F(StationE2E, IdleAndSilentPeersDoNotStarveTinko) {
  rlimit files;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  if (files.rlim_max < 1300) GTEST_SKIP() << "this test needs 1300 descriptors";
  rlimit usual{std::min<rlim_t>(files.rlim_cur, 1024), files.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &usual), 0);  // what tinko gets
  auto& tinko = StartTinko();
  rlimit raised{std::min<rlim_t>(files.rlim_max, 4096), files.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);
  ASSERT_TRUE(WaitWindow()) << testenv::ReadFile(tinko.err);
  std::string line = TinkoLine();
  HWND main = HWND(strtoul(line.c_str(), nullptr, 16));
  ASSERT_NE(main, 0) << line;

  win16::station::proto::Request children;
  children.kind = win16::station::proto::Kind::Children;
  children.hwnd = main;
  std::string flood;
  std::string frame = win16::stationdrv::EncodeFrame(win16::station::proto::Encode(children));
  for (int i = 0; i < 400; ++i) flood += frame;
  int silent = 0;
  for (int i = 0; i < 10; ++i) {
    int fd = Connect(100);
    if (fd >= 0 && send(fd, flood.data(), flood.size(), MSG_NOSIGNAL) > 0) ++silent;
  }
  EXPECT_EQ(silent, 10) << strerror(errno);
  std::string out;
  EXPECT_EQ(Ctl({"list"}, &out), 0) << "held by the silent peers";
  EXPECT_TRUE(OpenHeard()) << "held by the silent peers";

  for (int i = 0; i < 1100; ++i) Connect();
  double cpuBefore = CpuSeconds(tinko.pid);
  uint64_t wallBefore = win16::host::MonotonicMs();
  EXPECT_EQ(Ctl({"list"}, &out), 0) << "starved by the idle peers";
  EXPECT_NE(out.find(" TinkoClass "), std::string::npos) << out;
  EXPECT_TRUE(OpenHeard()) << "starved by the idle peers";
  double cpu = CpuSeconds(tinko.pid) - cpuBefore;
  double wall = double(win16::host::MonotonicMs() - wallBefore) / 1000;
  EXPECT_LT(cpu, wall / 2) << "tinko spins: " << cpu << " s of CPU in " << wall << " s";

  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0) << testenv::ReadFile(tinko.err);
  setrlimit(RLIMIT_NOFILE, &files);
}

// A hung tinko holds no other program: after a moment their hook calls stop waiting for it, and
// once it answers again it hears them as before.
TEST_F(StationE2E, AHungTinkoHoldsNoOtherProgram) {
  auto& tinko = StartTinko();
  ASSERT_TRUE(WaitWindow()) << testenv::ReadFile(tinko.err);
  testenv::Signal(tinko, SIGSTOP);
  started.push_back(testenv::Start({testenv::BinPath("win16demo"), "open", "maximize", "restore",
                                    "say", "ready", "sleep", "30000"},
                                   env, root.path()));
  auto& demo = started.back();
  EXPECT_TRUE(testenv::WaitFor([&] { return testenv::ReadFile(demo.out) == "ready\n"; }, 10000))
      << "the program waits for the hung tinko";
  testenv::Signal(tinko, SIGCONT);
  // Minimized by a user until tinko, answering again, hears it.
  EXPECT_TRUE(testenv::WaitFor(
      [&] {
        Ctl({"post", "Win16DemoWindow", "WM_SYSCOMMAND", std::to_string(SC_MINIMIZE)});
        Ctl({"post", "Win16DemoWindow", "WM_SYSCOMMAND", std::to_string(SC_RESTORE)});
        return Count("start", minimize) > 0;
      },
      10000));
  EXPECT_EQ(Ctl({"post", "TinkoClass", "WM_CLOSE"}), 0);
  EXPECT_EQ(testenv::WaitExit(tinko, 10000), 0) << testenv::ReadFile(tinko.err);
}

}  // namespace
