#include "kernel/mainthread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "drivers/host.h"

namespace win16 {

namespace {
std::mutex g_lock;
std::vector<std::function<void()>> g_work;
void (*g_sessionEnd)(int) = nullptr;
// The library is loaded, and its statics made, by the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();

// A program that polls with PeekMessage never sleeps: its sources are looked at this often.
constexpr uint64_t kLookWithoutSleepMs = 10;

struct Source {
  int id = 0;
  MainSource source;
  bool ready = false;  // its fd was readable at the last look
  uint64_t dueMs = 0;  // when it asked to run again, 0 for never
  bool busy = false;   // inside its pump
  bool removed = false;
};
std::vector<Source> g_sources;
int g_nextSourceId = 1;
int g_pumping = 0;  // pumps in progress; sources are erased only outside all of them
uint64_t g_lastLookMs = 0;

// Sleeps at most `timeoutMs` for `fd`, the sources' fds and their times; marks the sources
// whose fd turned readable. True when `fd` turned readable or a wake-up came.
bool WaitAndLook(int timeoutMs, int fd) {
  constexpr size_t kMaxFds = 16;
  int fds[kMaxFds + 1] = {fd};
  size_t owner[kMaxFds] = {};
  int count = 1;
  uint64_t now = host::MonotonicMs();
  for (size_t i = 0; i < g_sources.size() && size_t(count) <= kMaxFds; ++i) {
    Source& s = g_sources[i];
    if (s.busy || s.removed) continue;
    if (s.dueMs) {
      int wait = s.dueMs > now ? int(s.dueMs - now) : 0;
      if (timeoutMs < 0 || wait < timeoutMs) timeoutMs = wait;
    }
    int sourceFd = s.source.fd();
    if (sourceFd < 0) continue;
    owner[count - 1] = i;
    fds[count++] = sourceFd;
  }
  bool readable[kMaxFds + 1] = {};
  bool woken = host::Wait(timeoutMs, fds, count, readable);
  for (int k = 1; k < count; ++k)
    if (readable[k]) g_sources[owner[k - 1]].ready = true;
  g_lastLookMs = host::MonotonicMs();
  return woken || readable[0];
}

bool PumpSources() {
  if (g_sources.empty()) return false;
  uint64_t now = host::MonotonicMs();
  // Without sleeps nobody has looked at the fds: let every source try a read of its own.
  if (now - g_lastLookMs >= kLookWithoutSleepMs) {
    for (Source& s : g_sources) s.ready = true;
    g_lastLookMs = now;
  }
  bool ran = false;
  ++g_pumping;
  for (size_t i = 0; i < g_sources.size(); ++i) {
    if (g_sources[i].busy || g_sources[i].removed) continue;
    if (!g_sources[i].ready && !(g_sources[i].dueMs && g_sources[i].dueMs <= now)) continue;
    g_sources[i].busy = true;
    g_sources[i].ready = false;
    std::function<int()> pump = g_sources[i].source.pump;  // the list may grow while it runs
    int next = pump();
    Source& s = g_sources[i];
    s.busy = false;
    s.dueMs = next < 0 ? 0 : host::MonotonicMs() + uint64_t(next);
    ran = true;
  }
  if (--g_pumping == 0) std::erase_if(g_sources, [](const Source& s) { return s.removed; });
  return ran;
}

}  // namespace

void RunOnMain(std::function<void()> work) {
  bool first;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    first = g_work.empty();
    g_work.push_back(std::move(work));
  }
  // Work already waiting has woken the main thread, which checks the list before it sleeps.
  if (first) host::Wake();
}

bool RunMainWork() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    batch.swap(g_work);
  }
  for (auto& work : batch) work();
  bool ran = PumpSources();
  if (int sig = host::TakeSessionSignal(); sig && g_sessionEnd) {
    g_sessionEnd(sig);
    return true;
  }
  return ran || !batch.empty();
}

bool WaitForMainWork(int timeoutMs, int fd) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_work.empty()) return true;
  }
  return WaitAndLook(timeoutMs, fd);
}

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

int AddMainSource(MainSource source) {
  Source s;
  s.id = g_nextSourceId++;
  s.source = std::move(source);
  s.dueMs = host::MonotonicMs();
  g_sources.push_back(std::move(s));
  return g_sources.back().id;
}

void RemoveMainSource(int id) {
  for (Source& s : g_sources)
    if (s.id == id) s.removed = true;
  if (g_pumping == 0) std::erase_if(g_sources, [](const Source& s) { return s.removed; });
}

void SetSessionEndHandler(void (*handler)(int signal)) {
  g_sessionEnd = handler;
  host::CatchSessionEnd();
}

}  // namespace win16
