// Input: display events become queued Windows messages (hit-tested mouse messages with
// double clicks for CS_DBLCLKS classes, key messages with Windows' lParam bits), and taking
// one from the queue runs the WH_MOUSE / WH_KEYBOARD chain, click activation and WM_SETCURSOR.
#include "user/input.h"

#include <cstdlib>
#include <cstring>

#include "user/focus.h"
#include "user/hooks.h"
#include "user/keymap.h"
#include "user/paint.h"
#include "user/queue.h"
#include "user/window.h"

namespace win16::user {

namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr LRESULT kActivateAndEat = 2, kNoActivateAndEat = 4;  // MA_ values

BYTE g_syncKeys[256];   // as of the last message taken from the queue
BYTE g_asyncKeys[256];  // as the hardware is now

struct LastClick {
  HWND hwnd = 0;
  UINT message = 0;  // the button-down message of the first click
  DWORD time = 0;
  POINT pt{};
} g_lastClick;

struct Typed {
  MSG msg{};
  std::string text;
} g_typed;

bool IsKeyMessage(UINT m) {
  return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}
bool IsClientMouse(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }
bool IsNcMouse(UINT m) { return m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK; }
bool IsButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
         m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN ||
         m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK ||
         m == WM_NCLBUTTONDBLCLK || m == WM_NCRBUTTONDBLCLK || m == WM_NCMBUTTONDBLCLK;
}

bool Down(const BYTE* keys, int vk) { return (keys[vk & 0xFF] & 0x80) != 0; }

void SetKey(BYTE* keys, UINT vk, bool down) {
  BYTE& k = keys[vk & 0xFF];
  if (down && !(k & 0x80)) k ^= 0x01;  // the toggle flips on each press
  k = down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
}

WPARAM MouseKeyFlags() {
  WPARAM f = 0;
  if (Down(g_asyncKeys, VK_LBUTTON)) f |= MK_LBUTTON;
  if (Down(g_asyncKeys, VK_RBUTTON)) f |= MK_RBUTTON;
  if (Down(g_asyncKeys, VK_MBUTTON)) f |= MK_MBUTTON;
  if (Down(g_asyncKeys, VK_SHIFT)) f |= MK_SHIFT;
  if (Down(g_asyncKeys, VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

Window* TopLevelOfHost(uint32_t host) {
  if (!host) return nullptr;
  for (HWND h : Desktop().children)
    if (Window* w = FindWindowRecord(h); w && w->host == host) return w;
  return nullptr;
}

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible, enabled window under `pt` inside top-level `top`.
HWND TargetIn(HWND top, POINT pt) {
  HWND hwnd = top;
  for (;;) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || (w->style & WS_MINIMIZE) || !Contains(ClientRectOnScreen(*w), pt)) return hwnd;
    HWND next = 0;
    for (HWND child : w->children) {
      Window* c = FindWindowRecord(child);
      if (c && c->IsVisibleBit() && !(c->style & WS_DISABLED) &&
          Contains(WindowRectOnScreen(*c), pt)) {
        next = child;
        break;
      }
    }
    if (!next) return hwnd;
    hwnd = next;
  }
}

// The window under the pointer and its hit-test code.
HWND HitTest(uint32_t host, POINT pt, UINT* hit) {
  if (HWND capture = GetCapture()) {
    *hit = HTCLIENT;
    return capture;
  }
  HWND top = 0;
  if (Window* w = TopLevelOfHost(host))
    top = w->hwnd;
  else if (HWND any = WindowFromPoint(pt))
    top = TopLevelOf(any);
  if (!top) return 0;
  HWND hwnd = TargetIn(top, pt);
  for (;;) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    if (w->style & WS_DISABLED) {
      *hit = UINT(HTERROR);
      return hwnd;
    }
    LRESULT r = SendLocal(*w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (r != HTTRANSPARENT || !w->parent) {
      *hit = UINT(int16_t(r));
      return hwnd;
    }
    hwnd = w->parent;
  }
}

// The button message for `button` (1 left, 2 middle, 3 right).
UINT ButtonMessage(int button, bool down) {
  switch (button) {
    case 1: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case 2: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case 3: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  }
  return 0;
}

UINT ButtonVk(int button) {
  return button == 1 ? VK_LBUTTON : button == 2 ? VK_MBUTTON : button == 3 ? VK_RBUTTON : 0;
}

// A second press of the same button on the same window within the time and distance.
bool IsDoubleClick(HWND hwnd, UINT message, POINT pt, DWORD now, bool client) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return false;
  if (client && !(w->cls && (w->cls->style & CS_DBLCLKS))) return false;
  int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  return g_lastClick.hwnd == hwnd && g_lastClick.message == message &&
         now - g_lastClick.time <= kDoubleClickMs && std::abs(pt.x - g_lastClick.pt.x) <= dx &&
         std::abs(pt.y - g_lastClick.pt.y) <= dy;
}

void QueueMouse(uint32_t host, POINT pt, UINT clientMessage) {
  SetLastCursorPos(pt);
  UINT hit = HTCLIENT;
  HWND hwnd = HitTest(host, pt, &hit);
  if (!hwnd) return;
  bool client = hit == HTCLIENT;
  UINT message = client ? clientMessage : clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  bool down = clientMessage == WM_LBUTTONDOWN || clientMessage == WM_RBUTTONDOWN ||
              clientMessage == WM_MBUTTONDOWN;
  DWORD now = Ticks();
  if (down) {
    if (IsDoubleClick(hwnd, message, pt, now, client)) {
      g_lastClick = LastClick{};
      message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    } else {
      g_lastClick = LastClick{hwnd, message, now, pt};
    }
  }
  InputMessage m;
  m.msg.hwnd = hwnd;
  m.msg.message = message;
  m.hit = hit;
  m.coalesce = host && clientMessage == WM_MOUSEMOVE;
  if (client) {
    POINT local = pt;
    ScreenToClient(hwnd, &local);
    m.msg.wParam = MouseKeyFlags();
    m.msg.lParam = MAKELPARAM(local.x, local.y);
  } else {
    m.msg.wParam = WPARAM(hit);
    m.msg.lParam = MAKELPARAM(pt.x, pt.y);
  }
  QueueInput(std::move(m));
}

void QueueKey(UINT vk, UINT scan, bool extended, bool down) {
  bool wasDown = Down(g_asyncKeys, vk);
  SetKey(g_asyncKeys, vk, down);
  bool alt = Down(g_asyncKeys, VK_MENU);
  bool ctrl = Down(g_asyncKeys, VK_CONTROL);
  HWND target = GetFocus();
  bool sys = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU && !ctrl);
  if (!target) {
    // Without a focus window the active window gets the keys as system keys.
    target = GetActiveWindow();
    sys = true;
  }
  InputMessage m;
  m.msg.hwnd = target;
  m.msg.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  m.msg.wParam = WPARAM(vk);
  DWORD flags = 1 | (DWORD(scan & 0xFF) << 16);
  if (extended) flags |= 1u << 24;
  if (alt && !ctrl) flags |= 1u << 29;
  if (down ? wasDown : true) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  m.msg.lParam = LPARAM(flags);
  QueueInput(std::move(m));
}

// A press in a child window tells its parents (WM_PARENTNOTIFY), nearest first.
void NotifyParentsOfClick(const MSG& msg) {
  POINT screen = msg.pt;
  for (Window* w = FindWindowRecord(msg.hwnd); w && w->IsChild();) {
    if (w->exStyle & WS_EX_NOPARENTNOTIFY) return;
    Window* parent = FindWindowRecord(w->parent);
    if (!parent) return;
    POINT p = screen;
    ScreenToClient(parent->hwnd, &p);
    HWND next = parent->hwnd;
    SendLocal(*parent, WM_PARENTNOTIFY, WPARAM(msg.message), MAKELPARAM(p.x, p.y));
    w = FindWindowRecord(next);
  }
}

void SendSysCommand(HWND hwnd, WPARAM command) {
  if (Window* w = FindWindowRecord(hwnd)) SendLocal(*w, WM_SYSCOMMAND, command, 0);
}

// A wheel notch scrolls the window under the pointer that has a vertical scroll bar (or its
// nearest such ancestor) three lines, the way wheel mouse drivers did for Windows 3.1.
void QueueWheel(uint32_t host, POINT pt, int delta) {
  constexpr int kLinesPerNotch = 3;
  HWND top = 0;
  if (Window* w = TopLevelOfHost(host))
    top = w->hwnd;
  else if (HWND any = WindowFromPoint(pt))
    top = TopLevelOf(any);
  if (!top || !IsWindowEnabled(top)) return;
  Window* w = FindWindowRecord(TargetIn(top, pt));
  while (w && !(w->style & WS_VSCROLL)) w = w->IsChild() ? FindWindowRecord(w->parent) : nullptr;
  if (!w || (w->style & WS_MINIMIZE)) return;
  WPARAM code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int i = 0; i < kLinesPerNotch * std::abs(delta); ++i)
    PostMessage(w->hwnd, WM_VSCROLL, code, 0);
  PostMessage(w->hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

}  // namespace

void HandleDisplayEvent(const drv::DisplayEvent& e) {
  POINT pt{e.x, e.y};
  switch (e.type) {
    case drv::DisplayEvent::MouseMove: QueueMouse(e.window, pt, WM_MOUSEMOVE); break;
    case drv::DisplayEvent::MouseButton:
      if (UINT vk = ButtonVk(e.button)) {
        SetKey(g_asyncKeys, vk, e.down);
        QueueMouse(e.window, pt, ButtonMessage(e.button, e.down));
      }
      break;
    case drv::DisplayEvent::Wheel: QueueWheel(e.window, pt, e.delta); break;
    case drv::DisplayEvent::Key: QueueKey(e.vk, e.scan, e.extended, e.down); break;
    case drv::DisplayEvent::Text:
      if (InputMessage* key = LastQueuedKeyDown()) key->text += e.text;
      break;
    case drv::DisplayEvent::Close:
      if (Window* w = TopLevelOfHost(e.window)) PostMessage(w->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case drv::DisplayEvent::Expose:
      if (Window* w = TopLevelOfHost(e.window)) w->surfaceDirty = true;
      break;
    case drv::DisplayEvent::Activate:
      // Keys released while another program had the keyboard never reach us: forget them,
      // or a held Alt would turn every later key into a system key.
      if (!e.down)
        for (int vk = 0; vk < 256; ++vk) {
          g_asyncKeys[vk] &= 0x01;
          g_syncKeys[vk] &= 0x01;
        }
      if (Window* w = TopLevelOfHost(e.window)) HostActivated(w->hwnd, e.down);
      break;
    case drv::DisplayEvent::Minimized:
      // The host's taskbar minimized or restored it: the program hears it as a system command.
      if (Window* w = TopLevelOfHost(e.window)) {
        bool iconic = w->style & WS_MINIMIZE;
        if (e.down && !iconic) SendSysCommand(w->hwnd, SC_MINIMIZE);
        if (!e.down && iconic) SendSysCommand(w->hwnd, SC_RESTORE);
      }
      break;
    case drv::DisplayEvent::Moved:
      if (Window* w = TopLevelOfHost(e.window); w && !(w->style & WS_MINIMIZE))
        SetWindowPos(w->hwnd, 0, e.x, e.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default: break;
  }
}

void PumpDisplayEvents() {
  drv::DisplayEvent e;
  const auto& display = drv::Display();
  while (display.poll_event(&e)) HandleDisplayEvent(e);
}

bool AcceptInput(InputMessage& m, bool remove) {
  MSG& msg = m.msg;
  int code = remove ? HC_ACTION : HC_NOREMOVE;
  if (IsKeyMessage(msg.message)) {
    if (CallHook(WH_KEYBOARD, code, msg.wParam, msg.lParam)) return false;
    if (remove) {
      SetKey(g_syncKeys, msg.wParam, !(msg.lParam & (1L << 31)));
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) g_typed = Typed{msg, m.text};
    }
    return true;
  }
  if (!IsClientMouse(msg.message) && !IsNcMouse(msg.message)) return true;
  MOUSEHOOKSTRUCT mh{msg.pt, msg.hwnd, m.hit, 0};
  if (CallHook(WH_MOUSE, code, msg.message, LPARAM(&mh))) return false;
  if (!remove) return true;

  Window* w = FindWindowRecord(msg.hwnd);
  if (!w) return false;
  HWND top = TopLevelOf(msg.hwnd);
  if (IsButtonDown(msg.message) && top && top != GetActiveWindow() && m.hit != UINT(HTERROR)) {
    LRESULT r = SendLocal(*w, WM_MOUSEACTIVATE, top, MAKELPARAM(m.hit, msg.message));
    if (r != 3 && r != kNoActivateAndEat) ActivateWindow(top, WA_CLICKACTIVE);
    if (r == kActivateAndEat || r == kNoActivateAndEat) return false;
    if (!(w = FindWindowRecord(msg.hwnd))) return false;
  }
  if (!GetCapture()) {
    UINT mouseMsg =
        IsNcMouse(msg.message) ? msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE : msg.message;
    SendLocal(*w, WM_SETCURSOR, msg.hwnd, MAKELPARAM(m.hit, mouseMsg));
  }
  if (m.hit == UINT(HTERROR)) return false;
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
      msg.message == WM_MBUTTONDOWN)
    NotifyParentsOfClick(msg);
  for (int button : {1, 2, 3})
    SetKey(g_syncKeys, ButtonVk(button), Down(g_asyncKeys, ButtonVk(button)));
  return FindWindowRecord(msg.hwnd) != nullptr;
}

void ForgetLastClick() { g_lastClick = LastClick{}; }

const std::string* TypedTextOf(const MSG& msg) {
  if (g_typed.msg.hwnd == msg.hwnd && g_typed.msg.message == msg.message &&
      g_typed.msg.wParam == msg.wParam && g_typed.msg.time == msg.time)
    return &g_typed.text;
  return nullptr;
}

}  // namespace win16::user

using namespace win16::user;

int WINAPI GetKeyState(int vkey) {
  BYTE k = g_syncKeys[vkey & 0xFF];
  return int(int16_t((k & 0x80 ? 0x8000 : 0) | (k & 0x01)));
}

int WINAPI GetAsyncKeyState(int vkey) {
  return (g_asyncKeys[vkey & 0xFF] & 0x80) ? int(int16_t(0x8000)) : 0;
}

void WINAPI GetCursorPos(POINT* point) {
  if (point) *point = LastCursorPos();
}

void WINAPI SetCursorPos(int x, int y) { SetLastCursorPos(POINT{x, y}); }

int WINAPI ShowCursor(BOOL show) {
  static int count = 0;
  count += show ? 1 : -1;
  return count;
}
