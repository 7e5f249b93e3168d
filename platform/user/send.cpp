// Sending and dispatching. A message sent to a window of this task calls its procedure
// directly (nesting is allowed); one sent to another process's window goes through the
// window station and waits for the answer.
#include <cstring>

#include "kernel/handles.h"
#include "kernel/trace.h"
#include "station/station.h"
#include "user/input.h"
#include "user/paint.h"
#include "user/queue.h"
#include "user/window.h"

namespace win16::user {

namespace {
int g_sendDepth = 0;
}

LRESULT SendLocal(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = w.proc;
  HWND hwnd = w.hwnd;
  if (!proc) return 0;
  WIN16_TRACE(Message, "%*ssend %04x msg %04x w %04x l %08lx", g_sendDepth * 2, "", hwnd, message,
              wParam, long(lParam));
  ++g_sendDepth;
  LRESULT r = proc(hwnd, message, wParam, lParam);
  --g_sendDepth;
  return r;
}

}  // namespace win16::user

using namespace win16::user;

LRESULT WINAPI SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !win16::IsLocalHandle(hwnd))
    return win16::station::Call(hwnd, win16::station::Op::SendMessage, message, wParam,
                                int32_t(lParam));
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle()) return 0;
  return SendLocal(*w, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, message, wParam, lParam);
}

// Sends between tasks arrive through the station as calls of their own; within one task a
// send is a plain call.
BOOL WINAPI InSendMessage(void) { return FALSE; }

LONG WINAPI DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  Window* w = FindWindowRecord(msg->hwnd);
  if (!w || msg->hwnd == DesktopHandle()) return 0;
  if (msg->message == WM_PAINT) return SendPaint(*w, WM_PAINT, msg->wParam, msg->lParam);
  LRESULT r = SendLocal(*w, msg->message, msg->wParam, msg->lParam);
  return r;
}

namespace {

// The character a key makes on a US keyboard, for keys that came without typed text.
int CharOfKey(UINT vk, bool shift, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return int(vk - 'A' + 1);
    return shift ? int(vk) : int(vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : int(vk);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1b;
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return int('0' + vk - VK_NUMPAD0);
  return -1;
}

// UTF-8 to the 8-bit ANSI character set (Latin-1 where it maps; '?' otherwise).
std::string ToAnsi(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    unsigned cp;
    int len;
    if (c < 0x80)
      cp = c, len = 1;
    else if ((c & 0xE0) == 0xC0)
      cp = c & 0x1F, len = 2;
    else if ((c & 0xF0) == 0xE0)
      cp = c & 0x0F, len = 3;
    else
      cp = c & 0x07, len = 4;
    for (int k = 1; k < len && i + size_t(k) < utf8.size(); ++k)
      cp = (cp << 6) | (utf8[i + size_t(k)] & 0x3F);
    i += size_t(len);
    out.push_back(cp < 0x100 ? char(cp) : '?');
  }
  return out;
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  UINT charMsg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  LPARAM flags = msg->lParam;
  if (const std::string* typed = TypedTextOf(*msg); typed && !typed->empty()) {
    for (char c : ToAnsi(*typed)) PostMessage(msg->hwnd, charMsg, WPARAM((unsigned char)c), flags);
    return TRUE;
  }
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (GetKeyState(VK_CAPITAL) & 1 && msg->wParam >= 'A' && msg->wParam <= 'Z') shift = !shift;
  int c = CharOfKey(msg->wParam, shift, ctrl);
  if (c < 0) return FALSE;
  PostMessage(msg->hwnd, charMsg, WPARAM(c), flags);
  return TRUE;
}
