// Windows left behind. Windows destroyed a task's windows when the task ended, and the hooks saw
// each go; a process here may end without a word (a crash, a kill). So each process keeps its
// will in the station directory, a line per top-level window with what the hooks read of it,
// and a process holding a system-wide CBT hook watches for departures: each window in a
// departed process's will is destroyed for its hooks, readable from the will meanwhile.
//
// The will: "pid N", then per window "HWND STYLE OWNER INSTANCE CLASS\tMODULE" (numbers in hex;
// tabs and line ends in the texts become spaces).
#include <cstdio>
#include <deque>
#include <memory>

#include "drivers/host.h"
#include "drivers/station.h"
#include "kernel/handles.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "station/internal.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::station {

namespace {

struct Departed {
  HWND hwnd = 0;
  uint32_t style = 0;
  HWND owner = 0;
  HINSTANCE instance = 0;
  std::string className, module;
};

constexpr size_t kRememberedPids = 64;

std::unique_ptr<stationdrv::DepartureWatch> g_watch;
int g_watchSource = -1;
std::function<void(HWND)> g_destroyed;
std::deque<int> g_buried;     // pids whose windows were destroyed already
const Departed* g_departing;  // the window being destroyed now

std::string Flat(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

bool ParseWill(const std::string& will, int* pid, std::vector<Departed>* windows) {
  size_t end = will.find('\n');
  if (end == std::string::npos || sscanf(will.c_str(), "pid %d", pid) != 1 || *pid <= 0)
    return false;
  for (size_t at = end + 1; (end = will.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = will.substr(at, end - at);
    Departed d;
    unsigned hwnd, owner, instance;
    int used = 0;
    if (sscanf(line.c_str(), "%x %x %x %x %n", &hwnd, &d.style, &owner, &instance, &used) != 4 ||
        used == 0 || hwnd == 0 || hwnd > 0xffff || owner > 0xffff || instance > 0xffff)
      continue;
    size_t tab = line.find('\t', size_t(used));
    if (tab == std::string::npos) continue;
    d.hwnd = HWND(hwnd);
    d.owner = HWND(owner);
    d.instance = HINSTANCE(instance);
    d.className = line.substr(size_t(used), tab - size_t(used));
    d.module = line.substr(tab + 1);
    windows->push_back(std::move(d));
  }
  return true;
}

bool Buried(int pid) {
  for (int p : g_buried)
    if (p == pid) return true;
  g_buried.push_back(pid);
  if (g_buried.size() > kRememberedPids) g_buried.pop_front();
  return false;
}

void OnDepartures() {
  for (unsigned slot : g_watch->Read()) {
    if (slot == ThisSlot() || stationdrv::SlotLive(Directory(), slot)) continue;
    int pid;
    std::vector<Departed> windows;
    if (!ParseWill(stationdrv::Will(Directory(), slot), &pid, &windows) || Buried(pid)) continue;
    WIN16_TRACE(Station, "slot %u (pid %d) left %zu windows", slot, pid, windows.size());
    for (const Departed& window : windows) {
      if (!g_destroyed) break;
      g_departing = &window;
      auto destroyed = g_destroyed;  // it may stop the watch
      destroyed(window.hwnd);
      g_departing = nullptr;
    }
  }
}

}  // namespace

std::string ComposeWill() {
  std::string will = "pid " + std::to_string(host::ProcessId()) + "\n";
  for (HWND hwnd : TopLevelWindows()) {
    char className[256] = "", module[4096] = "", numbers[64];
    HINSTANCE instance = HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE));
    GetClassName(hwnd, className, sizeof className);
    GetModuleFileName(instance, module, sizeof module);
    snprintf(numbers, sizeof numbers, "%04X %08X %04X %04X ", unsigned(hwnd),
             unsigned(GetWindowLong(hwnd, GWL_STYLE)), unsigned(GetWindow(hwnd, GW_OWNER)),
             unsigned(instance));
    will += numbers + Flat(className) + "\t" + Flat(module) + "\n";
  }
  return will;
}

std::optional<int32_t> DepartedCall(HWND hwnd, Op op, int32_t a, std::string* text) {
  const Departed* d = g_departing;
  if (!d) return std::nullopt;
  if (op == Op::GetModuleFileName) {  // routed by the instance
    if (HINSTANCE(a) != d->instance) return std::nullopt;
    if (text) *text = d->module;
    return int32_t(d->module.size());
  }
  if (hwnd != d->hwnd) return std::nullopt;
  switch (op) {
    case Op::IsWindow: return 1;
    case Op::IsWindowVisible: return (d->style & WS_VISIBLE) != 0;
    case Op::IsIconic: return (d->style & WS_MINIMIZE) != 0;
    case Op::IsZoomed: return (d->style & WS_MAXIMIZE) != 0;
    case Op::GetWindowLong: return a == GWL_STYLE ? int32_t(d->style) : 0;
    case Op::GetWindowWord:
      if (a == GWW_HINSTANCE) return d->instance;
      return a == GWW_HWNDPARENT ? d->owner : 0;
    case Op::GetWindow: return a == GW_OWNER ? int32_t(d->owner) : 0;
    case Op::GetParent: return d->owner;
    case Op::GetClassName:
      if (text) *text = d->className;
      return int32_t(d->className.size());
    default: return 0;  // nothing more can be done with it
  }
}

void WatchDepartures(std::function<void(HWND)> destroyed) {
  g_destroyed = std::move(destroyed);
  if (g_watch || Directory().empty()) return;
  g_watch = stationdrv::DepartureWatch::Open(Directory());
  if (!g_watch) return;
  g_watchSource = AddMainSource({[] { return g_watch ? g_watch->fd() : -1; },
                                 [] {
                                   if (g_watch) OnDepartures();
                                   return -1;
                                 }});
}

void StopWatchingDepartures() {
  if (g_watchSource >= 0) RemoveMainSource(g_watchSource);
  g_watchSource = -1;
  g_watch.reset();
  g_destroyed = nullptr;
}

}  // namespace win16::station
