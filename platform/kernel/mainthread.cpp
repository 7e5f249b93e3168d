#include "kernel/mainthread.h"

#include <mutex>
#include <vector>

#include "drivers/host.h"

namespace win16 {

namespace {
std::mutex g_lock;
std::vector<std::function<void()>> g_work;
void (*g_sessionEnd)(int) = nullptr;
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
  if (int sig = host::TakeSessionSignal(); sig && g_sessionEnd) {
    g_sessionEnd(sig);
    return true;
  }
  return !batch.empty();
}

void WaitForMainWork(int timeoutMs, int fd) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_work.empty()) return;
  }
  host::Wait(timeoutMs, fd);
}

void SetSessionEndHandler(void (*handler)(int signal)) {
  g_sessionEnd = handler;
  host::CatchSessionEnd();
}

}  // namespace win16
