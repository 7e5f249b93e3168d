// InterruptRegister / InterruptUnRegister: fault notifications for the program. The fault
// sources run while any task is registered; each notification reaches the callbacks on the main
// thread, at the next turn of the message loop, and is then passed on (for another program's
// crash there is nothing more to do; our own process dies of its fault afterwards). Faults of
// the other programs of the window station arrive as station requests, as TOOLHELP told every
// task of a fault in any.
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "drivers/faults.h"
#include "drivers/host.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "station/records.h"
#include "station/station.h"
#include "toolhelp/toolhelp.h"
#include "win16/kernel.h"
#include "win16/toolhelp.h"

namespace {

// The journal, the kernel log and the station may all tell of one crash.
constexpr uint64_t kDuplicateWindowMs = 60'000;

std::map<HTASK, INTERRUPTPROC> g_callbacks;  // touched on the main thread only
std::vector<std::unique_ptr<win16::faults::Source>> g_sources;
std::vector<std::unique_ptr<win16::faults::Source>> g_ownFaults;
std::map<int, uint64_t> g_heard;  // pid -> when

// Whether WIN16_FAULTS chooses the source `name`; all of them when it is not set.
bool Chosen(const char* name) {
  const char* names = win16::host::Env("WIN16_FAULTS");
  std::istringstream items(names && *names ? names : "self,journal,kmsg,station");
  for (std::string item; std::getline(items, item, ',');)
    if (item == name) return true;
  return false;
}

bool FirstReport(int pid) {
  uint64_t now = win16::host::MonotonicMs();
  std::erase_if(g_heard, [&](const auto& e) { return now - e.second > kDuplicateWindowMs; });
  return g_heard.emplace(pid, now).second;
}

// Callbacks may unregister themselves; call a copy.
void Notify(uint16_t interrupt) {
  auto callbacks = g_callbacks;
  for (auto& [task, callback] : callbacks) {
    WIN16_TRACE(Relay, "interrupt %u -> task %04x", unsigned(interrupt), unsigned(task));
    callback(WORD(interrupt));
  }
}

void Post(win16::faults::Fault fault) {
  win16::RunOnMain([fault = std::move(fault)] {
    WIN16_TRACE(Driver, "fault: interrupt %u, pid %d, from %s", unsigned(fault.interrupt),
                fault.pid, fault.source.c_str());
    if (fault.source == "self" || FirstReport(fault.pid)) Notify(fault.interrupt);
    if (fault.done) fault.done();
  });
}

// The main thread faulted and runs this inside its signal handler: no tracing, no allocation
// beyond what the callback itself does.
void NotifyNow(uint16_t interrupt) {
  for (auto& [task, callback] : g_callbacks) callback(WORD(interrupt));
}

std::vector<std::unique_ptr<win16::faults::Source>> Open(const char* names) {
  win16::faults::Sink sink;
  sink.post = Post;
  sink.now = NotifyNow;
  sink.announce = win16::station::TellFault;
  return win16::faults::OpenSources(names, sink);
}

std::string HearStationFault(const std::string& payload) {
  uint16_t interrupt;
  int pid;
  if (!win16::station::records::ParseFault(payload, &interrupt, &pid) ||
      pid == win16::host::ProcessId())
    return {};
  WIN16_TRACE(Driver, "fault: interrupt %u, pid %d, from the station", unsigned(interrupt), pid);
  if (FirstReport(pid)) Notify(interrupt);
  return {};
}

void StartSources() {
  g_sources = Open(win16::host::Env("WIN16_FAULTS"));
  if (Chosen("station"))
    win16::station::RegisterService(win16::station::kFaultService, HearStationFault);
  WIN16_TRACE(Driver, "fault sources: %zu open", g_sources.size());
}

void StopSources() {
  win16::station::UnregisterService(win16::station::kFaultService);
  g_sources.clear();
}

}  // namespace

namespace win16::toolhelp {

void WatchOwnFaults() {
  if (Chosen("self")) g_ownFaults = Open("self");
}

void StopWatchingOwnFaults() { g_ownFaults.clear(); }

}  // namespace win16::toolhelp

BOOL WINAPI InterruptRegister(HTASK task, FARPROC callback) {
  HTASK self = GetCurrentTask();
  if (!task) task = self;
  WIN16_TRACE(Relay, "InterruptRegister(%04x, %p)", unsigned(task),
              reinterpret_cast<void*>(callback));
  if (!callback || task != self || g_callbacks.count(task)) return FALSE;
  bool first = g_callbacks.empty();
  // A FARPROC stands for any exported procedure; this one takes the interrupt number.
  g_callbacks[task] = reinterpret_cast<INTERRUPTPROC>(reinterpret_cast<void (*)()>(callback));
  if (first) StartSources();
  return TRUE;
}

BOOL WINAPI InterruptUnRegister(HTASK task) {
  if (!task) task = GetCurrentTask();
  WIN16_TRACE(Relay, "InterruptUnRegister(%04x)", unsigned(task));
  if (!g_callbacks.erase(task)) return FALSE;
  if (g_callbacks.empty()) StopSources();
  return TRUE;
}
