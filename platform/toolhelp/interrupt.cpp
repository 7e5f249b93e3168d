// InterruptRegister / InterruptUnRegister: fault notifications for the program. The fault
// sources run while any task is registered; each notification reaches the callbacks on the main
// thread, at the next turn of the message loop, and is then passed on (for another program's
// crash there is nothing more to do; our own process dies of its fault afterwards).
#include <map>
#include <memory>
#include <vector>

#include "drivers/faults.h"
#include "drivers/host.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "win16/kernel.h"
#include "win16/toolhelp.h"

namespace {

std::map<HTASK, INTERRUPTPROC> g_callbacks;  // touched on the main thread only
std::vector<std::unique_ptr<win16::faults::Source>> g_sources;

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
    WIN16_TRACE(Driver, "fault: interrupt %u, pid %d, from %s", unsigned(fault.interrupt), fault.pid,
                fault.source.c_str());
    Notify(fault.interrupt);
    if (fault.done) fault.done();
  });
}

// The main thread faulted and runs this inside its signal handler: no tracing, no allocation
// beyond what the callback itself does.
void NotifyNow(uint16_t interrupt) {
  for (auto& [task, callback] : g_callbacks) callback(WORD(interrupt));
}

void StartSources() {
  win16::faults::Sink sink;
  sink.post = Post;
  sink.now = NotifyNow;
  g_sources = win16::faults::OpenSources(win16::host::Env("WIN16_FAULTS"), sink);
  WIN16_TRACE(Driver, "fault sources: %zu open", g_sources.size());
}

}  // namespace

BOOL WINAPI InterruptRegister(HTASK task, FARPROC callback) {
  HTASK self = GetCurrentTask();
  if (!task) task = self;
  WIN16_TRACE(Relay, "InterruptRegister(%04x, %p)", unsigned(task), reinterpret_cast<void*>(callback));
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
  if (g_callbacks.empty()) g_sources.clear();
  return TRUE;
}
