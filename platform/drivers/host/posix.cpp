// Host services on POSIX (Linux).
#include "drivers/host.h"

#include <atomic>

#include "drivers/host/sessionend.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace win16::host {

namespace {

int WakeFd() {
  static int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd;
}

uint64_t ClockNs(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

volatile sig_atomic_t g_pendingSignal = 0;

void OnSignal(int sig) {
  if (g_pendingSignal == sig) _exit(128 + sig);  // asked twice: the handler is stuck
  g_pendingSignal = sig;
  uint64_t one = 1;
  ssize_t n = write(WakeFd(), &one, sizeof one);  // async-signal-safe
  (void)n;
}

}  // namespace

uint64_t MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }
uint64_t MonotonicMs() { return MonotonicNs() / 1000000ull; }
int ProcessId() { return int(getpid()); }
const char* Env(const char* name) { return getenv(name); }

void SleepMs(int ms) {
  timespec ts{ms / 1000, long(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

std::string ExecutableOfProcess(int pid) {
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/%d/exe", pid);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return {};
  return std::string(path, size_t(n));
}

std::string ExecutablePath() { return ExecutableOfProcess(ProcessId()); }

void Wake() {
  uint64_t one = 1;
  ssize_t n = write(WakeFd(), &one, sizeof one);
  (void)n;
}

bool Wait(int timeoutMs, const int* fds, int count, bool* readable) {
  constexpr int kMaxFds = 16;
  pollfd p[kMaxFds + 1] = {{WakeFd(), POLLIN, 0}};
  int n = 1;
  for (int i = 0; i < count && n <= kMaxFds; ++i)
    if (fds[i] >= 0) p[n++] = pollfd{fds[i], POLLIN, 0};
  int rc = poll(p, nfds_t(n), timeoutMs);
  bool woken = rc > 0 && (p[0].revents & POLLIN);
  if (woken) {
    uint64_t wakes;
    ssize_t got = read(WakeFd(), &wakes, sizeof wakes);
    (void)got;
  }
  if (!readable) return woken;
  for (int i = 0, k = 1; i < count; ++i) {
    readable[i] = false;
    if (fds[i] < 0 || k > kMaxFds) continue;
    readable[i] = rc > 0 && (p[k].revents & (POLLIN | POLLHUP | POLLERR));
    ++k;
  }
  return woken;
}

int TakeSessionSignal() {
  int sig = g_pendingSignal;
  g_pendingSignal = 0;
  return sig;
}

void EndSessionSoon() {
  static std::atomic<bool> once{false};
  if (once.exchange(true)) return;
  raise(SIGHUP);
}

void CatchSessionEnd() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

void YieldProcessor() { sched_yield(); }

std::string HomeDirectory() {
  if (const char* home = getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

void* OpenLibrary(const std::string& path, std::string* error) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library && error) {
    const char* reason = dlerror();
    *error = reason ? reason : "cannot open";
  }
  return library;
}

void* LibrarySymbol(void* library, const char* name) { return dlsym(library, name); }
void CloseLibrary(void* library) {
  if (library) dlclose(library);
}

}  // namespace win16::host
