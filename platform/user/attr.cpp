// Reading and changing window attributes: styles, ids, extra bytes, procedures, text, the
// parent, and the family relations (GetWindow, IsChild, enumeration, FindWindow).
#include <algorithm>
#include <cstring>

#include "kernel/handles.h"
#include "kernel/nocase.h"
#include "station/station.h"
#include "user/paint.h"
#include "user/winpos.h"
#include "win16/kernel.h"

namespace win16::user {

namespace {

bool Foreign(HWND hwnd) { return hwnd && !IsLocalHandle(hwnd); }

int32_t Remote(HWND hwnd, station::Op op, int32_t a = 0, std::string* text = nullptr) {
  return station::Call(hwnd, op, a, 0, 0, text);
}

template <typename T>
T ReadExtra(const Window& w, int index) {
  T v{};
  if (index >= 0 && size_t(index) + sizeof(T) <= w.extra.size())
    memcpy(&v, w.extra.data() + index, sizeof(T));
  return v;
}

template <typename T>
T WriteExtra(Window& w, int index, T value) {
  T old = ReadExtra<T>(w, index);
  if (index >= 0 && size_t(index) + sizeof(T) <= w.extra.size())
    memcpy(w.extra.data() + index, &value, sizeof(T));
  return old;
}

int CopyText(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min(int(text.size()), size - 1);
  memcpy(buffer, text.data(), size_t(n));
  buffer[n] = 0;
  return n;
}

// Sibling `step` places from `hwnd` in z-order, or 0.
HWND Sibling(const Window& w, int step) {
  const auto& v = ParentRecord(w).children;
  auto it = std::find(v.begin(), v.end(), w.hwnd);
  if (it == v.end()) return 0;
  long i = long(it - v.begin()) + step;
  return i >= 0 && i < long(v.size()) ? v[size_t(i)] : 0;
}

bool Enumerate(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam, bool deep) {
  for (HWND h : list) {
    Window* w = FindWindowRecord(h);
    if (!w) continue;
    std::vector<HWND> kids = w->children;
    if (!proc(h, lParam)) return false;
    if (deep && !Enumerate(kids, proc, lParam, true)) return false;
  }
  return true;
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;
namespace station = win16::station;

BOOL WINAPI IsWindow(HWND hwnd) {
  if (Foreign(hwnd)) return BOOL(Remote(hwnd, station::Op::IsWindow));
  Window* w = FindWindowRecord(hwnd);
  return w && hwnd != DesktopHandle() ? TRUE : FALSE;
}

HWND WINAPI GetDesktopWindow(void) { return DesktopHandle(); }

HWND WINAPI GetParent(HWND hwnd) {
  if (Foreign(hwnd)) return HWND(Remote(hwnd, station::Op::GetParent));
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle()) return 0;
  return w->IsChild() ? w->parent : w->owner;
}

HWND WINAPI SetParent(HWND child, HWND newParent) {
  Window* w = FindWindowRecord(child);
  if (!w || child == DesktopHandle()) return 0;
  if (newParent == DesktopHandle()) newParent = 0;
  if (newParent && !FindWindowRecord(newParent)) return 0;
  for (HWND p = newParent; p; p = FindWindowRecord(p) ? FindWindowRecord(p)->parent : 0)
    if (p == child) return 0;  // no cycles
  HWND old = w->parent ? w->parent : DesktopHandle();
  bool visible = w->IsVisibleBit();
  if (visible) ShowWindow(child, SW_HIDE);
  if (!(w = FindWindowRecord(child))) return 0;
  UnlinkChild(ParentRecord(*w), child);
  if (!w->parent) DestroyHost(*w);
  w->parent = newParent;
  if (newParent) {
    w->surface.reset();
  } else if (!w->surface) {
    w->surface = std::make_unique<win16::gdi::Surface>();
  }
  LinkChild(ParentRecord(*w), child, HWND_TOP);
  SyncHost(*w);
  if (visible) ShowWindow(child, SW_SHOWNA);
  return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  if (Foreign(hwnd)) return HWND(Remote(hwnd, station::Op::GetWindow, cmd));
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  const auto& siblings = ParentRecord(*w).children;
  switch (cmd) {
    case GW_HWNDFIRST: return siblings.empty() ? 0 : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? 0 : siblings.back();
    case GW_HWNDNEXT: return Sibling(*w, 1);
    case GW_HWNDPREV: return Sibling(*w, -1);
    case GW_OWNER: return w->IsChild() ? 0 : w->owner;
    case GW_CHILD: return w->children.empty() ? 0 : w->children.front();
  }
  return 0;
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  Window* w = hwnd ? FindWindowRecord(hwnd) : &Desktop();
  return w && !w->children.empty() ? w->children.front() : 0;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  Enumerate(Desktop().children, proc, lParam, false);
  return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* w = FindWindowRecord(parent);
  if (!w || !proc) return FALSE;
  Enumerate(w->children, proc, lParam, true);
  return TRUE;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  while (w && w->IsChild()) {
    if (w->parent == parent) return TRUE;
    w = FindWindowRecord(w->parent);
  }
  return FALSE;
}

HTASK WINAPI GetWindowTask(HWND hwnd) {
  // FIXME: another process's task handle is not known here; its windows report none.
  Window* w = FindWindowRecord(hwnd);
  return w && hwnd != DesktopHandle() ? GetCurrentTask() : 0;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle()) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendLocal(*w, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    // A disabled window cannot keep the keyboard focus.
    if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) SetFocus(0);
    w = FindWindowRecord(hwnd);
    if (!w) return wasDisabled;
    w->style |= WS_DISABLED;
    SendLocal(*w, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

LONG WINAPI GetWindowLong(HWND hwnd, int index) {
  if (Foreign(hwnd)) return Remote(hwnd, station::Op::GetWindowLong, index);
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWL_WNDPROC: return 0;  // a native pointer: GetWindowProc reads it
  }
  return ReadExtra<LONG>(*w, index);
}

LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle()) return 0;
  LONG old;
  switch (index) {
    case GWL_STYLE:
      old = LONG(w->style);
      w->style = DWORD(value);
      return old;
    case GWL_EXSTYLE:
      old = LONG(w->exStyle);
      w->exStyle = DWORD(value);
      return old;
    case GWL_WNDPROC: return 0;
  }
  return WriteExtra<LONG>(*w, index, value);
}

WORD WINAPI GetWindowWord(HWND hwnd, int index) {
  if (Foreign(hwnd)) return WORD(Remote(hwnd, station::Op::GetWindowWord, index));
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return w->IsChild() ? w->parent : w->owner;
    case GWW_ID: return w->IsChild() ? w->id : w->menu;
  }
  return ReadExtra<WORD>(*w, index);
}

WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == DesktopHandle()) return 0;
  WORD old;
  switch (index) {
    case GWW_HINSTANCE:
      old = w->instance;
      w->instance = value;
      return old;
    case GWW_HWNDPARENT:
      old = w->IsChild() ? w->parent : w->owner;
      if (!w->IsChild()) w->owner = value;
      return old;
    case GWW_ID:
      old = w->IsChild() ? w->id : w->menu;
      (w->IsChild() ? w->id : w->menu) = value;
      return old;
  }
  return WriteExtra<WORD>(*w, index, value);
}

WNDPROC WINAPI GetWindowProc(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w ? w->proc : nullptr;
}

WNDPROC WINAPI SetWindowProc(HWND hwnd, WNDPROC proc) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !proc || hwnd == DesktopHandle()) return nullptr;
  WNDPROC old = w->proc;
  w->proc = proc;
  return old;
}

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (Foreign(hwnd)) {
    std::string text;
    Remote(hwnd, station::Op::GetWindowText, size, &text);
    return CopyText(text, buffer, size);
  }
  if (!FindWindowRecord(hwnd) || !buffer || size <= 0) return 0;
  buffer[0] = 0;
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

void WINAPI SetWindowText(HWND hwnd, LPCSTR text) {
  if (FindWindowRecord(hwnd)) SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(text));
}

int WINAPI GetWindowTextLength(HWND hwnd) {
  if (!FindWindowRecord(hwnd)) return 0;
  return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int size) {
  if (Foreign(hwnd)) {
    std::string text;
    Remote(hwnd, station::Op::GetClassName, size, &text);
    return CopyText(text, buffer, size);
  }
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->cls) return 0;
  return CopyText(w->cls->name, buffer, size);
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName) {
  for (HWND h : Desktop().children) {
    Window* w = FindWindowRecord(h);
    if (!w || !w->cls) continue;
    if (className) {
      bool match = IS_INTRESOURCE(className)
                       ? w->cls->atom == LOWORD(uintptr_t(className))
                       : win16::CompareNoCase(w->cls->name.c_str(), className) == 0;
      if (!match) continue;
    }
    if (windowName && w->text != windowName) continue;
    return h;
  }
  // Atoms are local to a process: only names can be looked for elsewhere.
  if (className && IS_INTRESOURCE(className)) return 0;
  return station::FindElsewhere(className, windowName);
}
