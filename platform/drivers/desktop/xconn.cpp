#include "drivers/desktop/xconn.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "drivers/desktop/props.h"
#include "drivers/desktop/xerrors.h"
#include "drivers/host.h"

namespace win16::drv::x11 {

namespace {

// Properties larger than this are not ours to read whole.
constexpr long kMaxPropertyLongs = 4096;
constexpr size_t kMaxOwnCache = 4096;
constexpr int kMaxTreeDepth = 16;

}  // namespace

Connection::Connection(const char* name) {
  dpy_ = XOpenDisplay(name);
  if (!dpy_) return;
  // Windows vanish between an event and a look at them: their errors are expected.
  Adopt(dpy_);
  xcb_ = XGetXCBConnection(dpy_);
  XSetEventQueueOwner(dpy_, XCBOwnsEventQueue);
  // Xlib took the socket while it still owned the queue, and asked XCB to pass its requests'
  // errors on as events: a missing window would then leave Xlib waiting for a reply that went
  // to the event queue, which it takes for a lost connection. One request of XCB's own takes
  // the socket back; Xlib's next request takes it again, asking for its errors as replies.
  free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
  root_ = DefaultRootWindow(dpy_);
  auto intern = [&](const char* n) { return XInternAtom(dpy_, n, False); };
  atoms_.netClientList = intern("_NET_CLIENT_LIST");
  atoms_.netActiveWindow = intern("_NET_ACTIVE_WINDOW");
  atoms_.netWmName = intern("_NET_WM_NAME");
  atoms_.netWmPid = intern("_NET_WM_PID");
  atoms_.netWmState = intern("_NET_WM_STATE");
  atoms_.netWmStateHidden = intern("_NET_WM_STATE_HIDDEN");
  atoms_.netWmStateMaxV = intern("_NET_WM_STATE_MAXIMIZED_VERT");
  atoms_.netWmStateMaxH = intern("_NET_WM_STATE_MAXIMIZED_HORZ");
  atoms_.netWmWindowType = intern("_NET_WM_WINDOW_TYPE");
  atoms_.netWmMoveResize = intern("_NET_WM_MOVERESIZE");
  atoms_.netSupportingWmCheck = intern("_NET_SUPPORTING_WM_CHECK");
  atoms_.wmState = intern("WM_STATE");
  atoms_.wmClass = XA_WM_CLASS;
  atoms_.wmName = XA_WM_NAME;
  atoms_.wmTransientFor = XA_WM_TRANSIENT_FOR;
  atoms_.wmClientMachine = XA_WM_CLIENT_MACHINE;
  atoms_.motifHints = intern("_MOTIF_WM_HINTS");
  atoms_.utf8String = intern("UTF8_STRING");
  atoms_.ownHost = intern("_WIN16_HOST");
  atoms_.gtkFrameExtents = intern("_GTK_FRAME_EXTENTS");
  atoms_.netWmWindowTypeNormal = intern("_NET_WM_WINDOW_TYPE_NORMAL");
  std::string selection = "WM_S" + std::to_string(DefaultScreen(dpy_));
  atoms_.wmSelection = intern(selection.c_str());
  for (const char* t :
       {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_TOOLBAR",
        "_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_SPLASH",
        "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
        "_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_NOTIFICATION",
        "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_DND"})
    atoms_.popupTypes.push_back(intern(t));
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) hostName_ = host;
}

// A lost connection is closed too: Xlib knows it failed and only lets go of its socket.
Connection::~Connection() {
  if (!dpy_) return;
  XCloseDisplay(dpy_);
  Release(dpy_);
}

bool Connection::broken() const { return Broken(dpy_) || xcb_connection_has_error(xcb_); }

xcb_generic_event_t* Connection::NextEvent(bool read) {
  if (broken()) return nullptr;
  return read ? xcb_poll_for_event(xcb_) : xcb_poll_for_queued_event(xcb_);
}

bool Connection::Read(Window w, Atom property, Atom type, int format,
                      std::vector<unsigned char>* bytes, unsigned long* items) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(dpy_, w, property, 0, kMaxPropertyLongs, False, type, &actualType,
                                  &actualFormat, &count, &after, &data);
  bool ok = status == Success && data && actualType != None &&
            (type == AnyPropertyType || actualType == type) && actualFormat == format;
  if (ok) {
    // Xlib hands format 32 back as longs, format 16 as shorts.
    size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    bytes->assign(data, data + count * unit);
    *items = count;
  }
  if (data) XFree(data);
  return ok;
}

std::vector<long> Connection::ReadLongs(Window w, Atom property, Atom type) {
  std::vector<unsigned char> bytes;
  unsigned long items = 0;
  std::vector<long> out;
  if (!Read(w, property, type, 32, &bytes, &items)) return out;
  out.resize(items);
  memcpy(out.data(), bytes.data(), items * sizeof(long));
  return out;
}

bool Connection::HasProperty(Window w, Atom property) {
  std::vector<unsigned char> bytes;
  unsigned long items = 0;
  for (int format : {8, 32})
    if (Read(w, property, AnyPropertyType, format, &bytes, &items)) return true;
  return false;
}

std::string Connection::Title(Window w) {
  std::vector<unsigned char> bytes;
  unsigned long items = 0;
  if (Read(w, atoms_.netWmName, atoms_.utf8String, 8, &bytes, &items))
    return CleanUtf8(reinterpret_cast<const char*>(bytes.data()), items);
  if (Read(w, atoms_.wmName, XA_STRING, 8, &bytes, &items))
    return Latin1ToUtf8(reinterpret_cast<const char*>(bytes.data()), items);
  return {};
}

// The server knows which local process a window's client is; a window's own _NET_WM_PID is
// believed only when it names this machine.
std::string Connection::ExecutableOf(Window w) {
  int pid = 0;
  XResClientIdSpec spec{w, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  int major = 0, minor = 0;
  if (XResQueryVersion(dpy_, &major, &minor) && (major > 1 || (major == 1 && minor >= 2)) &&
      XResQueryClientIds(dpy_, 1, &spec, &count, &ids) == Success) {
    for (long i = 0; i < count && !pid; ++i) pid = SanePid(XResGetClientPid(&ids[i]));
    XResClientIdsDestroy(count, ids);
  }
  if (!pid) {
    std::vector<unsigned char> machine;
    unsigned long items = 0;
    bool local = !Read(w, atoms_.wmClientMachine, XA_STRING, 8, &machine, &items) ||
                 Latin1ToUtf8(reinterpret_cast<const char*>(machine.data()), items) == hostName_;
    std::vector<long> p = ReadLongs(w, atoms_.netWmPid, XA_CARDINAL);
    if (local && p.size() == 1) pid = SanePid(p[0]);
  }
  return pid ? host::ExecutableOfProcess(pid) : std::string();
}

void Connection::ReadState(Window w, DesktopWindow* win) {
  bool hidden = false, maxV = false, maxH = false;
  for (long a : ReadLongs(w, atoms_.netWmState, XA_ATOM)) {
    hidden |= Atom(a) == atoms_.netWmStateHidden;
    maxV |= Atom(a) == atoms_.netWmStateMaxV;
    maxH |= Atom(a) == atoms_.netWmStateMaxH;
  }
  constexpr long kIconicState = 3;
  std::vector<long> wmState = ReadLongs(w, atoms_.wmState, atoms_.wmState);
  bool iconicByIcccm = !wmState.empty() && wmState[0] == kIconicState;
  win->iconic = hidden || iconicByIcccm;
  win->zoomed = maxV && maxH;
}

bool Connection::ClientGeometry(Window w, DesktopWindow* win) {
  XWindowAttributes attr;
  if (!XGetWindowAttributes(dpy_, w, &attr)) return false;
  int x = 0, y = 0;
  Window child;
  if (!XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child)) return false;
  win->x = x;
  win->y = y;
  win->width = attr.width;
  win->height = attr.height;
  return true;
}

void Connection::ReadStyle(Window w, bool overrideRedirect, DesktopWindow* win) {
  win->popup = overrideRedirect;
  Atom type = None;
  std::vector<long> types = ReadLongs(w, atoms_.netWmWindowType, XA_ATOM);
  if (!types.empty()) type = Atom(types[0]);  // the first type is the preferred one
  const auto& popups = atoms_.popupTypes;
  if (std::find(popups.begin(), popups.end(), type) != popups.end()) win->popup = true;
  std::vector<long> motif = ReadLongs(w, atoms_.motifHints, atoms_.motifHints);
  bool decorated = MotifWantsDecorations(motif.data(), motif.size());
  // A normal top-level window without the window manager's decorations that draws its own
  // title bar (GTK's header bars, browsers, frameless programs): the frame extents it gives
  // the window manager say so where the window manager asks for them; elsewhere, a window
  // that calls itself normal and can be resized. A splash screen is neither.
  bool drawsOwn = false;
  if (!decorated && !win->transientFor) {
    bool normal = type == atoms_.netWmWindowTypeNormal;
    drawsOwn = ((normal || type == None) && HasProperty(w, atoms_.gtkFrameExtents)) ||
               (normal && Resizable(w));
  }
  win->caption = !win->popup && (decorated || drawsOwn);
}

bool Connection::Resizable(Window w) {
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(dpy_, w, &hints, &supplied)) return true;
  bool fixed = (hints.flags & PMinSize) && (hints.flags & PMaxSize) &&
               hints.min_width == hints.max_width && hints.min_height == hints.max_height;
  return !fixed;
}

std::optional<DesktopWindow> Connection::Describe(Window w) {
  XWindowAttributes attr;
  if (!XGetWindowAttributes(dpy_, w, &attr) || attr.c_class == InputOnly || IsOwn(w))
    return std::nullopt;
  // Selected before reading, so no change between the read and the selection is missed.
  XSelectInput(dpy_, w, PropertyChangeMask | StructureNotifyMask | FocusChangeMask);
  DesktopWindow win;
  win.id = w;
  std::vector<unsigned char> bytes;
  unsigned long items = 0;
  if (Read(w, atoms_.wmClass, XA_STRING, 8, &bytes, &items))
    win.className = ClassOfWmClass(reinterpret_cast<const char*>(bytes.data()), items);
  std::vector<long> transient = ReadLongs(w, atoms_.wmTransientFor, XA_WINDOW);
  if (!transient.empty() && Window(transient[0]) != w && Window(transient[0]) != root_)
    win.transientFor = static_cast<unsigned long>(transient[0]);
  ReadStyle(w, attr.override_redirect, &win);
  win.title = Title(w);
  win.exePath = ExecutableOf(w);
  ReadState(w, &win);
  if (!ClientGeometry(w, &win)) return std::nullopt;
  return win;
}

long Connection::WmState(Window w) {
  std::vector<long> state = ReadLongs(w, atoms_.wmState, atoms_.wmState);
  return state.empty() ? -1 : state[0];
}

Window Connection::CheckWindow() {
  std::vector<long> check = ReadLongs(root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (check.size() != 1 || !check[0]) return None;
  auto w = static_cast<Window>(check[0]);
  // A window manager that died leaves the root's property behind: the window it names is then
  // gone, or (its id reused) names no check window.
  std::vector<long> self = ReadLongs(w, atoms_.netSupportingWmCheck, XA_WINDOW);
  return self.size() == 1 && static_cast<Window>(self[0]) == w ? w : None;
}

bool Connection::HoldsOwn(Window top) {
  std::vector<Window> level{top};
  for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (Window w : level) {
      if (HasProperty(w, atoms_.ownHost)) return true;
      if (depth == 2) continue;
      Window rootRet, parent, *kids = nullptr;
      unsigned n = 0;
      if (!XQueryTree(dpy_, w, &rootRet, &parent, &kids, &n)) continue;
      next.insert(next.end(), kids, kids + n);
      if (kids) XFree(kids);
    }
    level.swap(next);
  }
  return false;
}

Window Connection::ClientOf(Window top) {
  if (HasProperty(top, atoms_.wmState) || HasProperty(top, atoms_.wmClass)) return top;
  Window rootRet, parent, *kids = nullptr;
  unsigned n = 0;
  Window found = None;
  if (XQueryTree(dpy_, top, &rootRet, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && !found; ++i)
      if (HasProperty(kids[i], atoms_.wmState)) found = kids[i];
    if (kids) XFree(kids);
  }
  return found;
}

bool Connection::IsOwn(Window w) {
  std::vector<Window> path;
  bool own = false;
  for (int depth = 0; w && w != root_ && depth < kMaxTreeDepth; ++depth) {
    if (auto it = own_.find(w); it != own_.end()) {
      own = it->second;
      break;
    }
    path.push_back(w);
    if (HasProperty(w, atoms_.ownHost)) {
      own = true;
      break;
    }
    Window rootRet, parent = None, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy_, w, &rootRet, &parent, &kids, &n)) break;
    if (kids) XFree(kids);
    w = parent;
  }
  if (own_.size() > kMaxOwnCache) own_.clear();
  for (Window p : path) own_[p] = own;
  return own;
}

Window Connection::TopLevelOf(Window w) {
  for (int depth = 0; w && depth < kMaxTreeDepth; ++depth) {
    Window rootRet, parent = None, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy_, w, &rootRet, &parent, &kids, &n)) return w;
    if (kids) XFree(kids);
    if (parent == root_ || parent == None) return w;
    w = parent;
  }
  return w;
}

std::optional<std::vector<Window>> Connection::ClientList() {
  std::vector<unsigned char> bytes;
  unsigned long items = 0;
  if (!Read(root_, atoms_.netClientList, XA_WINDOW, 32, &bytes, &items)) return std::nullopt;
  std::vector<Window> out(items);
  for (unsigned long i = 0; i < items; ++i) {
    long v;
    memcpy(&v, bytes.data() + i * sizeof(long), sizeof v);
    out[i] = static_cast<unsigned long>(v);
  }
  return out;
}

}  // namespace win16::drv::x11
