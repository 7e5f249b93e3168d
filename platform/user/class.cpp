// Window classes: per instance, except CS_GLOBALCLASS classes and the system classes, which
// every instance finds.
#include <cstring>
#include <memory>

#include "kernel/nocase.h"
#include "user/classes.h"
#include "user/controls/controls.h"
#include "user/session.h"
#include "user/window.h"
#include "win16/kernel.h"

namespace win16::user {

namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

// Class atoms live in the string-atom range, one per registration.
ATOM g_nextAtom = 0xC000;
bool g_registeringSystem = false;

bool NameMatches(const WindowClass& c, LPCSTR name) {
  if (IS_INTRESOURCE(name)) return c.atom == LOWORD((uintptr_t)name);
  return win16::CompareNoCase(c.name.c_str(), name) == 0;
}

}  // namespace

WindowClass* FindClass(LPCSTR name, HINSTANCE instance) {
  if (!name) return nullptr;
  WindowClass* global = nullptr;
  for (auto& c : Classes()) {
    if (!NameMatches(*c, name)) continue;
    if (c->instance == instance && !c->global) return c.get();
    if (c->global && !global) global = c.get();
  }
  if (global) return global;
  // A program's own classes are found from its libraries' instances too, as a lookup without
  // an instance finds any class of the task.
  for (auto& c : Classes())
    if (NameMatches(*c, name)) return c.get();
  return nullptr;
}

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallSessionEnd();
  g_registeringSystem = true;
  RegisterSystemClasses();
  g_registeringSystem = false;
}

}  // namespace win16::user

using namespace win16::user;

ATOM WINAPI RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
  bool global = (wc->style & CS_GLOBALCLASS) || g_registeringSystem;
  for (auto& c : Classes()) {
    if (!NameMatches(*c, wc->lpszClassName)) continue;
    if (c->instance == wc->hInstance || (global && c->global)) return 0;  // already there
  }
  auto c = std::make_unique<WindowClass>();
  c->atom = g_nextAtom++;
  c->name = IS_INTRESOURCE(wc->lpszClassName)
                ? "#" + std::to_string(LOWORD((uintptr_t)wc->lpszClassName))
                : wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  c->menuName = wc->lpszMenuName;
  c->global = global;
  c->extra.assign(size_t(wc->cbClsExtra), 0);
  ATOM atom = c->atom;
  Classes().push_back(std::move(c));
  return atom;
}

BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance) {
  if (!className) return FALSE;
  auto& v = Classes();
  for (auto it = v.begin(); it != v.end(); ++it) {
    WindowClass& c = **it;
    if (!NameMatches(c, className) || c.instance != instance) continue;
    if (c.windows > 0) return FALSE;
    v.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
  EnsureSystemClasses();
  WindowClass* c = FindClass(className, instance);
  if (!c || !wc) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menuName;
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

WORD WINAPI GetClassWord(HWND hwnd, int index) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->cls) return 0;
  WindowClass& c = *w->cls;
  switch (index) {
    case GCW_HBRBACKGROUND: return c.background;
    case GCW_HCURSOR: return c.cursor;
    case GCW_HICON: return c.icon;
    case GCW_STYLE: return c.style;
  }
  if (index < 0 || index + 2 > c.clsExtra) return 0;
  WORD v;
  memcpy(&v, c.extra.data() + index, 2);
  return v;
}

LONG WINAPI GetClassLong(HWND hwnd, int index) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->cls) return 0;
  WindowClass& c = *w->cls;
  if (index < 0) return index == GCL_WNDPROC ? 0 : LONG(GetClassWord(hwnd, index));
  if (index + 4 > c.clsExtra) return 0;
  LONG v;
  memcpy(&v, c.extra.data() + index, 4);
  return v;
}
