#include "drivers/desktop/xconn.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "drivers/desktop/props.h"
#include "drivers/host.h"

namespace win16::drv::x11 {

namespace {

// Properties larger than this are not ours to read whole.
constexpr long kMaxPropertyLongs = 4096;
constexpr size_t kMaxOwnCache = 4096;
constexpr int kMaxTreeDepth = 16;

std::atomic<Display*> g_ours{nullptr};
XErrorHandler g_previousHandler = nullptr;
XIOErrorHandler g_previousIoHandler = nullptr;
std::atomic<bool> g_ioBroken{false};

// Windows vanish between an event and our look at them: errors on our connection are expected
// and ignored. Others' connections keep whatever handler they had.
int OnXError(Display* d, XErrorEvent* e) {
  if (d == g_ours.load()) return 0;
  return g_previousHandler ? g_previousHandler(d, e) : 0;
}

// Xlib ends the process when the server goes away; for our connection the driver reconnects
// instead. The broken connection is abandoned, never used again.
[[noreturn]] void Abandon() {
  g_ioBroken = true;
  throw ConnectionLost();
}

int OnIoError(Display* d) {
  if (d == g_ours.load()) Abandon();
  return g_previousIoHandler ? g_previousIoHandler(d) : 0;
}

void OnIoExit(Display*, void*) { Abandon(); }

void InstallErrorHandlerOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_previousHandler = XSetErrorHandler(OnXError);
    g_previousIoHandler = XSetIOErrorHandler(OnIoError);
  });
}

}  // namespace

Connection::Connection(const char* name) {
  InstallErrorHandlerOnce();
  dpy_ = XOpenDisplay(name);
  if (!dpy_) return;
  g_ioBroken = false;
  g_ours = dpy_;
  XSetIOErrorExitHandler(dpy_, OnIoExit, nullptr);
  xcb_ = XGetXCBConnection(dpy_);
  XSetEventQueueOwner(dpy_, XCBOwnsEventQueue);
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
  for (const char* t : {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK",
                        "_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_MENU",
                        "_NET_WM_WINDOW_TYPE_SPLASH", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                        "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP",
                        "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_COMBO",
                        "_NET_WM_WINDOW_TYPE_DND"})
    atoms_.popupTypes.push_back(intern(t));
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) hostName_ = host;
}

Connection::~Connection() {
  if (!dpy_) return;
  g_ours = nullptr;
  // A broken connection is left as it is: closing it would only raise the I/O error again.
  if (!broken()) XCloseDisplay(dpy_);
}

bool Connection::broken() const { return g_ioBroken.load(); }

xcb_generic_event_t* Connection::NextEvent(bool read) {
  xcb_generic_event_t* e = read ? xcb_poll_for_event(xcb_) : xcb_poll_for_queued_event(xcb_);
  if (!e && xcb_connection_has_error(xcb_)) Abandon();
  return e;
}

bool Connection::Read(Window w, Atom property, Atom type, int format,
                      std::vector<unsigned char>* bytes, unsigned long* items) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(dpy_, w, property, 0, kMaxPropertyLongs, False, type,
                                  &actualType, &actualFormat, &count, &after, &data);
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

std::optional<DesktopWindow> Connection::Describe(Window w) {
  XWindowAttributes attr;
  if (!XGetWindowAttributes(dpy_, w, &attr) || attr.c_class == InputOnly || IsOwn(w))
    return std::nullopt;
  // Selected before reading, so no change between the read and the selection is missed.
  XSelectInput(dpy_, w, PropertyChangeMask | StructureNotifyMask);
  DesktopWindow win;
  win.id = w;
  win.popup = attr.override_redirect;
  for (long t : ReadLongs(w, atoms_.netWmWindowType, XA_ATOM)) {
    const auto& popups = atoms_.popupTypes;
    if (std::find(popups.begin(), popups.end(), Atom(t)) != popups.end()) win.popup = true;
    break;  // the first type is the preferred one
  }
  std::vector<unsigned char> bytes;
  unsigned long items = 0;
  if (Read(w, atoms_.wmClass, XA_STRING, 8, &bytes, &items))
    win.className = ClassOfWmClass(reinterpret_cast<const char*>(bytes.data()), items);
  std::vector<long> transient = ReadLongs(w, atoms_.wmTransientFor, XA_WINDOW);
  if (!transient.empty() && Window(transient[0]) != w && Window(transient[0]) != root_)
    win.transientFor = static_cast<unsigned long>(transient[0]);
  std::vector<long> motif = ReadLongs(w, atoms_.motifHints, atoms_.motifHints);
  win.caption = !win.popup && MotifWantsDecorations(motif.data(), motif.size());
  win.title = Title(w);
  win.exePath = ExecutableOf(w);
  ReadState(w, &win);
  if (!ClientGeometry(w, &win)) return std::nullopt;
  return win;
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
  std::vector<long> check = ReadLongs(root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (check.empty()) return std::nullopt;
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
