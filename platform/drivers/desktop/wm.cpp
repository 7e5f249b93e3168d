// Following the window manager coming and going. While an EWMH window manager runs, its client
// list says which windows are open; without one, the first map of a top-level window opens it.
// A window manager that exits, restarts or is replaced hands every window back to the root and
// the next one takes them again: the windows stay open all along, so none of that is heard.
#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <set>

#include "drivers/desktop/watcher.h"

namespace win16::drv::x11 {

namespace {

constexpr long kIconicState = 3;

}  // namespace

// The owner of the WM_Sn selection changes when a window manager starts, is replaced or dies
// (XFixes tells); its check window's destruction tells too, for one that never took the
// selection.
void Watcher::WatchWindowManager() {
  Display* dpy = conn_->display();
  int error = 0;
  xfixesEventBase_ = -1;
  int major = 2, minor = 0;
  if (XFixesQueryExtension(dpy, &xfixesEventBase_, &error) &&
      XFixesQueryVersion(dpy, &major, &minor)) {
    XFixesSelectSelectionInput(dpy, conn_->root(), conn_->atoms().wmSelection,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  } else {
    xfixesEventBase_ = -1;
  }
  RefreshWindowManager(false);  // the scan that follows takes the windows already open
}

void Watcher::RefreshWindowManager(bool sync) {
  Display* dpy = conn_->display();
  bool wasListing = ewmh_;
  Window check = conn_->CheckWindow();
  if (check != wmCheck_) {
    wmCheck_ = check;
    if (check) XSelectInput(dpy, check, StructureNotifyMask);
  }
  ewmh_ = check != None && conn_->ClientList().has_value();
  wmPresent_ = ewmh_ || XGetSelectionOwner(dpy, conn_->atoms().wmSelection) != None;
  if (wasListing && !ewmh_) {
    // The window manager went away: what it listed stays open, held by no one for now.
    for (auto& [w, t] : tracked_) {
      t.letGo = t.letGo || t.listed;
      t.listed = false;
    }
  }
  if (ewmh_ && sync) SyncClientList();
}

void Watcher::SyncClientList() {
  auto list = conn_->ClientList();
  if (!list) return;
  std::set<Window> listed(list->begin(), list->end());
  std::vector<Window> left;
  for (auto& [w, t] : tracked_)
    if (t.listed && !listed.count(w)) left.push_back(w);
  for (Window w : left) LeftList(w);
  for (Window w : *list) {
    if (auto it = tracked_.find(w); it != tracked_.end())
      Relisted(it->second);
    else
      Track(w, DesktopEventKind::Appeared, true);
  }
}

// A window the window manager no longer lists was closed when it is gone or its client
// withdrew it (unmapped it, not iconified); one still mapped, or iconic, was let go by a window
// manager that is leaving.
void Watcher::LeftList(Window client) {
  auto it = tracked_.find(client);
  if (it == tracked_.end()) return;
  Tracked& t = it->second;
  t.listed = false;
  XWindowAttributes attr;
  if (!XGetWindowAttributes(conn_->display(), client, &attr)) return Untrack(client, true);
  bool withdrawn = attr.map_state == IsUnmapped && conn_->WmState(client) != kIconicState;
  if (withdrawn) return Untrack(client, true);
  t.letGo = true;
}

// A window manager takes a window it finds open: its state and place are learnt quietly.
void Watcher::Relisted(Tracked& t) {
  t.listed = true;
  if (!t.letGo) return;
  t.letGo = false;
  conn_->ReadState(t.win.id, &t.win);
  conn_->ClientGeometry(t.win.id, &t.win);
  PlaceInFrame(t);
  Quiet(t);
  Update(t);
}

}  // namespace win16::drv::x11
