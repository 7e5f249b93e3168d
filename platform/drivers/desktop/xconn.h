// One X connection of the desktop driver and what it reads from windows. Used from one thread.
#pragma once
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "drivers/desktop.h"

namespace win16::drv::x11 {

struct Atoms {
  Atom netClientList, netActiveWindow, netWmName, netWmPid, netWmState, netWmStateHidden,
      netWmStateMaxV, netWmStateMaxH, netWmWindowType, netWmMoveResize, netSupportingWmCheck,
      wmState, wmClass, wmName, wmTransientFor, wmClientMachine, motifHints, utf8String, ownHost,
      gtkFrameExtents, netWmWindowTypeNormal, wmSelection;
  std::vector<Atom> popupTypes;
};

class Connection {
 public:
  // Opens the display; nullopt-like (display() == nullptr) on failure.
  explicit Connection(const char* name);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* display() const { return dpy_; }
  Window root() const { return root_; }
  const Atoms& atoms() const { return atoms_; }
  bool broken() const;  // the server went away: every call fails at once until it is closed

  // Events are read through XCB: Xlib would read the socket three times for every look.
  // The next event (free() it), reading the socket once when `read` and nothing is queued;
  // nullptr when there is none or the connection is broken.
  xcb_generic_event_t* NextEvent(bool read);

  // A client window's description; nullopt when it vanished or is one of the platform's own.
  std::optional<DesktopWindow> Describe(Window w);
  // Re-reads the iconic/zoomed state into `win`.
  void ReadState(Window w, DesktopWindow* win);
  // Re-reads whether it is a pop-up and whether it has a caption (its own or the window
  // manager's) into `win`.
  void ReadStyle(Window w, bool overrideRedirect, DesktopWindow* win);
  // WM_STATE's state (1 normal, 3 iconic), -1 when the window has none.
  long WmState(Window w);
  // The window manager's check window when it is a live one that names itself, else None.
  Window CheckWindow();
  // True when the root's child `top` is, or holds within two levels, one of the platform's own
  // host windows.
  bool HoldsOwn(Window top);
  // The client window of a top-level window (itself, or a child with WM_STATE), or None.
  Window ClientOf(Window topLevel);
  // True when `w` or one of its ancestors is a host window of the platform's own.
  bool IsOwn(Window w);
  void ForgetWindow(Window w) { own_.erase(w); }
  // The child of the root that holds `w` (a frame of the window manager, or `w`).
  Window TopLevelOf(Window w);
  // The window list of an EWMH window manager; nullopt when the root has none.
  std::optional<std::vector<Window>> ClientList();
  bool ClientGeometry(Window w, DesktopWindow* win);

 private:
  // Raw property read: false when missing or of another type/format. Bounded in length.
  bool Read(Window w, Atom property, Atom type, int format, std::vector<unsigned char>* bytes,
            unsigned long* items);
  std::vector<long> ReadLongs(Window w, Atom property, Atom type);
  std::string Title(Window w);
  std::string ExecutableOf(Window w);
  bool HasProperty(Window w, Atom property);
  bool Resizable(Window w);  // its size hints leave its size free

  Display* dpy_ = nullptr;
  xcb_connection_t* xcb_ = nullptr;
  Window root_ = 0;
  Atoms atoms_{};
  std::string hostName_;
  std::unordered_map<Window, bool> own_;
};

}  // namespace win16::drv::x11
