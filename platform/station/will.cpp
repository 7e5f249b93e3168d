// Windows left behind. Windows destroyed a task's windows when the task ended, and the hooks saw
// each go; a process here may end without a word (a crash, a kill). So each process keeps its
// will in the station directory, a line per top-level window with what the hooks read of it,
// and a process holding a system-wide CBT hook watches for departures: each window in a
// departed process's will is destroyed for its hooks, readable from the will meanwhile.
#include <deque>
#include <memory>

#include "drivers/host.h"
#include "drivers/station.h"
#include "kernel/handles.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "station/internal.h"
#include "station/records.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::station {

namespace {

constexpr size_t kRememberedPids = 64;

std::unique_ptr<stationdrv::DepartureWatch> g_watch;
int g_watchSource = -1;
std::function<void(HWND)> g_destroyed;
std::deque<int> g_buried;                // pids whose windows were destroyed already
const records::WillWindow* g_departing;  // the window being destroyed now

bool Buried(int pid) {
  for (int p : g_buried)
    if (p == pid) return true;
  g_buried.push_back(pid);
  if (g_buried.size() > kRememberedPids) g_buried.pop_front();
  return false;
}

void OnDepartures() {
  for (unsigned slot : g_watch->Read()) {
    if (slot == ThisSlot() || stationdrv::Station().slot_live(Directory(), slot)) continue;
    int pid;
    std::vector<records::WillWindow> windows;
    if (!records::ParseWill(stationdrv::Station().will(Directory(), slot), &pid, &windows) ||
        Buried(pid))
      continue;
    WIN16_TRACE(Station, "slot %u (pid %d) left %zu windows", slot, pid, windows.size());
    for (const records::WillWindow& window : windows) {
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
  std::vector<records::WillWindow> windows;
  for (HWND hwnd : TopLevelWindows()) {
    char module[4096] = "";
    records::WillWindow w;
    w.hwnd = hwnd;
    w.style = uint32_t(GetWindowLong(hwnd, GWL_STYLE));
    w.owner = GetWindow(hwnd, GW_OWNER);
    w.instance = HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE));
    GetModuleFileName(w.instance, module, sizeof module);
    w.className = ClassOf(hwnd);
    w.module = module;
    windows.push_back(std::move(w));
  }
  return records::FormatWill(host::ProcessId(), windows);
}

std::optional<int32_t> DepartedCall(HWND hwnd, Op op, int32_t a, std::string* text) {
  const records::WillWindow* d = g_departing;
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
  g_watch = stationdrv::Station().watch_departures(Directory(), kMaxSlots);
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
