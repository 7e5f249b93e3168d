// The SDL2 display: each top-level window is one borderless SDL window showing the window's
// framebuffer through its window surface (software only). Input is reported in screen
// coordinates with Windows key codes.
#include <SDL2/SDL.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "drivers/display.h"
#include "drivers/host.h"
#include "keymap.h"
#include "x11fd.h"
#include "x11mark.h"
#include "x11owner.h"

namespace win16::drv {
namespace {

struct SdlState {
  bool ready = false;
  bool captured = false;
  // Xlib may hold events it read while we made requests: set by every call that talks to the
  // server, cleared once a poll found nothing. While clear, only a readable fd brings events.
  bool dirty = true;
  int fd = -1;
  std::unordered_map<uint32_t, SDL_Window*> windows;
  std::deque<DisplayEvent> pending;  // the characters of a multi-character text event
  SDL_Cursor* cursors[10] = {};
  uint32_t focusBeforePopup = 0;  // the window that had the keyboard when a popup took it
  DisplayServices core;
};

SdlState& State() {
  static SdlState state;
  return state;
}

// Before a call that makes requests to the server.
void Talk() { State().dirty = true; }

SDL_Window* Find(uint32_t id) {
  auto it = State().windows.find(id);
  return it == State().windows.end() ? nullptr : it->second;
}

// Owned windows and their owners, by window id.
std::unordered_map<uint32_t, uint32_t>& Owners() {
  static std::unordered_map<uint32_t, uint32_t> owners;
  return owners;
}

// Xlib's input method parses the locale's whole compose table at every start (a third of
// SDL's start-up). It keeps a compiled copy in a cache directory, where it finds one that is
// its user's own (and never for root): give it ours, unless the user chose one.
void CacheComposeTable() {
  if (geteuid() == 0 || host::Env("XCOMPOSECACHE")) return;
  const char* cache = host::Env("XDG_CACHE_HOME");
  std::string dir = cache && cache[0] == '/' ? cache : host::HomeDirectory() + "/.cache";
  for (const char* part : {"", "/win16", "/compose"}) {
    dir += part;
    mkdir(dir.c_str(), 0700);
  }
  struct stat st;
  if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid())
    setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

bool Bootstrap(const DisplayServices& core) {
  SdlState& s = State();
  s.core = core;
  if (s.ready) return true;
  CacheComposeTable();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host driver owns the session signals
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Our framebuffers go to the screen as they are (shared-memory images on X11). Without this
  // SDL would probe OpenGL to decide, which maps Mesa and LLVM: tens of megabytes for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_Rect bounds;
  if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayBounds(0, &bounds) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_StartTextInput();
  s.ready = true;
  return true;
}

void Quit() {
  SdlState& s = State();
  if (!s.ready) return;
  for (auto& [id, window] : s.windows) SDL_DestroyWindow(window);
  s.windows.clear();
  for (SDL_Cursor*& c : s.cursors) {
    if (c) SDL_FreeCursor(c);
    c = nullptr;
  }
  s.pending.clear();
  s.fd = -1;
  s.dirty = true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.ready = false;
}

void ScreenSize(int* width, int* height) {
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(0, &bounds);
  *width = bounds.w;
  *height = bounds.h;
}

// Xlib reads events off the connection during other requests too (presenting, querying the
// pointer). Those would then wait in its buffer with the fd quiet: move them into SDL's queue
// and wake the main loop so that poll_event sees them.
void Settle() {
  SdlState& s = State();
  if (s.fd < 0) {
    s.dirty = true;
    return;
  }
  SDL_PumpEvents();
  s.dirty = false;  // what Xlib held is in SDL's queue now
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || !s.pending.empty()) host::Wake();
}

// The X11 connection's fd, known once a window exists.
void LearnEventFd(SDL_Window* window) {
  SdlState& s = State();
  if (s.fd < 0) s.fd = X11ConnectionFd(window, s.core);
}

uint32_t CreateWindow(int x, int y, int width, int height, bool popup, const char* title) {
  Talk();
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  if (popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
  SDL_Window* window = SDL_CreateWindow(title ? title : "", x, y, width > 0 ? width : 1,
                                        height > 0 ? height : 1, flags);
  if (!window) return 0;
  uint32_t id = SDL_GetWindowID(window);
  State().windows[id] = window;
  LearnEventFd(window);
  return id;
}

bool IsPopupHost(SDL_Window* window) {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_POPUP_MENU);
}

// A popup that goes away gives the keyboard back to the window it took it from: without a
// window manager to do it the keyboard would go nowhere.
void ReturnFocusFrom(SDL_Window* popup) {
  SdlState& s = State();
  SDL_Window* focus = SDL_GetKeyboardFocus();
  if (!IsPopupHost(popup) || (focus && focus != popup)) return;
  if (SDL_Window* back = Find(s.focusBeforePopup)) SDL_SetWindowInputFocus(back);
}

void DestroyWindow(uint32_t id) {
  Talk();
  if (SDL_Window* w = Find(id)) {
    SDL_HideWindow(w);
    ReturnFocusFrom(w);
    SDL_DestroyWindow(w);
    State().windows.erase(id);
    Owners().erase(id);
  }
}

void SetGeometry(uint32_t id, int x, int y, int width, int height) {
  SDL_Window* w = Find(id);
  if (!w) return;
  SDL_SetWindowPosition(w, x, y);
  SDL_SetWindowSize(w, width > 0 ? width : 1, height > 0 ? height : 1);
  Settle();
}

void Show(uint32_t id, bool visible, bool activate) {
  SDL_Window* w = Find(id);
  if (!w) return;
  if (!visible) {
    SDL_HideWindow(w);
    ReturnFocusFrom(w);
    Settle();
    return;
  }
  SDL_Window* focus = SDL_GetKeyboardFocus();
  if (IsPopupHost(w) && focus && !IsPopupHost(focus))
    State().focusBeforePopup = SDL_GetWindowID(focus);
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, activate ? "0" : "1");
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w);
  // The framebuffer is made here, while hidden (SDL may replace the host window for it), so
  // the window that appears is the marked one.
  SDL_GetWindowSurface(w);
  MarkOwnWindow(w, State().core);
  SDL_ShowWindow(w);
  if (activate) SDL_RaiseWindow(w);
  Settle();
}

void Minimize(uint32_t id) {
  Talk();
  if (SDL_Window* w = Find(id)) SDL_MinimizeWindow(w);
}

void Raise(uint32_t id) {
  Talk();
  if (SDL_Window* w = Find(id)) SDL_RaiseWindow(w);
}

// The window manager keeps an owned window above its owner.
void ApplyOwner(uint32_t id, SDL_Window* w) {
  auto it = Owners().find(id);
  if (it == Owners().end()) return;
  if (SDL_Window* o = Find(it->second); o && !SetX11Owner(w, o)) SDL_SetWindowModalFor(w, o);
}

void SetOwner(uint32_t id, uint32_t owner) {
  Talk();
  if (!Find(id) || !Find(owner)) return;
  Owners()[id] = owner;
  ApplyOwner(id, Find(id));
}

void SetTitle(uint32_t id, const char* title) {
  Talk();
  if (SDL_Window* w = Find(id)) SDL_SetWindowTitle(w, title ? title : "");
}

void SetIcon(uint32_t id, const uint32_t* pixels, int width, int height) {
  Talk();
  SDL_Window* w = Find(id);
  if (!w || !pixels || width <= 0 || height <= 0) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(w, icon);
  SDL_FreeSurface(icon);
}

void Present(uint32_t id, const uint32_t* pixels, int width, int height, int stride) {
  SDL_Window* w = Find(id);
  if (!w || !pixels) return;
  SDL_Surface* target = SDL_GetWindowSurface(w);
  if (!target) return;
  ApplyOwner(id, w);  // the framebuffer may have come with a new X window
  int cw = std::min(width, target->w), ch = std::min(height, target->h);
  if (cw <= 0 || ch <= 0) return;
  if (SDL_LockSurface(target) != 0) return;
  SDL_ConvertPixels(cw, ch, SDL_PIXELFORMAT_RGB888, pixels, stride * 4, target->format->format,
                    target->pixels, target->pitch);
  SDL_UnlockSurface(target);
  SDL_UpdateWindowSurface(w);
  Settle();
}

void SetCursor(CursorShape shape) {
  Talk();
  static constexpr SDL_SystemCursor kSystem[] = {
      SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_WAIT,
      SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_SIZEALL,
      SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZEWE,
      SDL_SYSTEM_CURSOR_SIZENS};
  size_t i = size_t(shape);
  if (i >= std::size(kSystem)) return;
  SDL_Cursor*& cursor = State().cursors[i];
  if (!cursor) cursor = SDL_CreateSystemCursor(kSystem[i]);
  if (cursor) SDL_SetCursor(cursor);
}

void CaptureMouse(bool on) {
  Talk();
  State().captured = on;
  SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void MousePosition(int* x, int* y) {
  SDL_GetGlobalMouseState(x, y);
  Settle();
}

int EventFd() { return State().core.host_display_lost() ? -1 : State().fd; }

void ToScreen(Uint32 windowId, int* x, int* y) {
  if (SDL_Window* w = Find(windowId)) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    *x += wx;
    *y += wy;
  }
}

// Splits typed text into one event per UTF-8 character.
void QueueText(Uint32 windowId, const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    int len = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 1;
    DisplayEvent e;
    e.type = DisplayEvent::Text;
    e.window = windowId;
    for (int i = 0; i < len && p[i]; ++i) e.text[i] = char(p[i]);
    State().pending.push_back(e);
    p += std::max<size_t>(1, std::strlen(e.text));
  }
}

// SDL gives a popup (a menu, a combo box's dropped list) the keyboard when it shows it. A popup
// is never the active window, and the window it drops from stays active meanwhile.
bool PopupFocusChange(const SDL_WindowEvent& w) {
  return IsPopupHost(SDL_GetWindowFromID(w.windowID)) ||
         (w.event == SDL_WINDOWEVENT_FOCUS_LOST && IsPopupHost(SDL_GetKeyboardFocus()));
}

bool TranslateWindowEvent(const SDL_WindowEvent& w, DisplayEvent* e) {
  e->window = w.windowID;
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: e->type = DisplayEvent::Close; return true;
    case SDL_WINDOWEVENT_EXPOSED: e->type = DisplayEvent::Expose; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (PopupFocusChange(w)) return false;
      e->type = DisplayEvent::Activate;
      e->down = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
      e->type = DisplayEvent::Minimized;
      e->down = true;
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      e->type = DisplayEvent::Minimized;
      e->down = false;
      return true;
    case SDL_WINDOWEVENT_MOVED:
      e->type = DisplayEvent::Moved;
      e->x = w.data1;
      e->y = w.data2;
      return true;
    default: return false;
  }
}

bool Translate(const SDL_Event& ev, DisplayEvent* e) {
  switch (ev.type) {
    case SDL_WINDOWEVENT: return TranslateWindowEvent(ev.window, e);
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      e->type = DisplayEvent::MouseMove;
      e->window = ev.motion.windowID;
      // While a window is dragged its position lags behind the host's; the pointer's own
      // screen position does not.
      if (State().captured) {
        Talk();
        SDL_GetGlobalMouseState(&e->x, &e->y);
      } else {
        e->x = ev.motion.x;
        e->y = ev.motion.y;
        ToScreen(e->window, &e->x, &e->y);
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button > SDL_BUTTON_RIGHT) return false;
      e->type = DisplayEvent::MouseButton;
      e->window = ev.button.windowID;
      e->button = ev.button.button;  // SDL's 1, 2, 3 are left, middle, right
      e->down = ev.type == SDL_MOUSEBUTTONDOWN;
      e->x = ev.button.x;
      e->y = ev.button.y;
      ToScreen(e->window, &e->x, &e->y);
      return true;
    case SDL_MOUSEWHEEL: {
      int dy = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
      if (dy == 0) return false;
      e->type = DisplayEvent::Wheel;
      e->window = ev.wheel.windowID;
      e->delta = dy;
      Talk();
      SDL_GetGlobalMouseState(&e->x, &e->y);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = MapSdlScancode(ev.key.keysym.scancode, (SDL_GetModState() & KMOD_NUM) != 0);
      if (k.vk == 0) return false;
      e->type = DisplayEvent::Key;
      e->window = ev.key.windowID;
      e->vk = k.vk;
      e->scan = k.scan;
      e->extended = k.extended;
      e->down = ev.type == SDL_KEYDOWN;
      e->repeat = ev.key.repeat != 0;
      return true;
    }
    case SDL_TEXTINPUT: QueueText(ev.text.windowID, ev.text.text); return false;
    default: return false;
  }
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

// Xlib may hold events that the fd does not show: it read them during other requests, or the
// fd is not known yet.
bool MayHoldUnseen(const SdlState& s) { return s.dirty || s.fd < 0; }

// The next event in SDL's queue, reading the server only when it may have sent something:
// SDL's pump costs several system calls through Xlib even when there is nothing.
bool NextSdlEvent(SDL_Event* ev) {
  SdlState& s = State();
  if (MayHoldUnseen(s) || Readable(s.fd)) {
    if (SDL_PollEvent(ev)) return true;
    s.dirty = false;
    return false;
  }
  return SDL_PeepEvents(ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// Returns false only with SDL's queue and the X11 buffer both empty, so the event fd is
// readable whenever anything new arrives.
bool PollEvent(DisplayEvent* event) {
  SdlState& s = State();
  if (!s.ready) return false;
  for (;;) {
    if (!s.pending.empty()) {
      *event = s.pending.front();
      s.pending.pop_front();
      return true;
    }
    SDL_Event ev;
    if (!NextSdlEvent(&ev)) return false;
    *event = DisplayEvent{};
    if (Translate(ev, event)) return true;
  }
}

// SDL's queue is looked at without reading the server.
bool HoldsEvents() {
  SdlState& s = State();
  return s.ready &&
         (MayHoldUnseen(s) || !s.pending.empty() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
}

}  // namespace

const DisplayDriver kSdlDisplay = {
    .name = "sdl",
    .bootstrap = Bootstrap,
    .quit = Quit,
    .screen_size = ScreenSize,
    .create_window = CreateWindow,
    .destroy_window = DestroyWindow,
    .set_geometry = SetGeometry,
    .show = Show,
    .minimize = Minimize,
    .raise = Raise,
    .set_title = SetTitle,
    .set_icon = SetIcon,
    .present = Present,
    .set_cursor = SetCursor,
    .capture_mouse = CaptureMouse,
    .mouse_position = MousePosition,
    .event_fd = EventFd,
    .poll_event = PollEvent,
    .set_owner = SetOwner,
    .holds_events = HoldsEvents,
};

}  // namespace win16::drv
