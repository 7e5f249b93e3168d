// The system menu: one per window, made on first use, its items enabled by the window's style
// and state each time it opens.
#include <map>

#include "user/frame_layout.h"
#include "user/menu.h"

namespace win16::user::menu {

constexpr DWORD kDoubleClickMs = 500;

std::map<HWND, HMENU>& SystemMenus() {
  static std::map<HWND, HMENU> menus;
  return menus;
}

namespace {

// Dialog frames without sizing or minimize/maximize boxes get the short menu, as dialog boxes do.
bool WantsShortMenu(DWORD style, DWORD exStyle) {
  frame::Layout l = frame::ComputeLayout(style, exStyle, 100, 100);
  return l.border == frame::Border::Dialog && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

HMENU MakeSystemMenu(HWND hwnd) {
  HMENU m = CreatePopupMenu();
  if (!m) return 0;
  if (WantsShortMenu(DWORD(GetWindowLong(hwnd, GWL_STYLE)),
                     DWORD(GetWindowLong(hwnd, GWL_EXSTYLE)))) {
    AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(m, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return m;
  }
  AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
  return m;
}

}  // namespace

HMENU MakeSystemMenuFor(HWND hwnd) { return MakeSystemMenu(hwnd); }

void UpdateSystemMenu(HWND hwnd, HMENU m) {
  DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  bool iconic = IsIconic(hwnd), zoomed = IsZoomed(hwnd);
  auto set = [&](UINT id, bool enabled) {
    EnableMenuItem(m, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  set(SC_RESTORE, iconic || zoomed);
  set(SC_MOVE, !zoomed);
  set(SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
  set(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic);
  set(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed);
  set(SC_CLOSE, !(GetClassWord(hwnd, GCW_STYLE) & CS_NOCLOSE));
}

void ForgetSystemMenu(HWND hwnd) {
  auto it = SystemMenus().find(hwnd);
  if (it == SystemMenus().end()) return;
  DestroyMenu(it->second);
  SystemMenus().erase(it);
}

}  // namespace win16::user::menu

namespace win16::user::frame {

void RunSystemMenu(HWND hwnd, DWORD clickTime) {
  Layout l;
  RECT window;
  if (!LayoutOf(hwnd, &l, &window)) return;
  HMENU m = GetSystemMenu(hwnd, FALSE);
  if (!m) return;
  menu::UpdateSystemMenu(hwnd, m);
  SendMessage(hwnd, WM_INITMENU, WPARAM(m), 0);
  SendMessage(hwnd, WM_INITMENUPOPUP, WPARAM(m), MAKELPARAM(0, 1));
  int x = window.left + (Empty(l.sysBox) ? l.thickness : l.sysBox.left);
  int y = window.top + (Empty(l.sysBox) ? l.thickness : l.sysBox.bottom + 1);
  PaintNonClient(hwnd, DrawnActive(hwnd), HTSYSMENU);
  menu::Choice c = menu::Run(m, x, y, hwnd, false);
  if (!IsWindow(hwnd)) return;
  PaintNonClient(hwnd, DrawnActive(hwnd), 0);
  if (c.chosen) {
    PostMessage(hwnd, WM_SYSCOMMAND, WPARAM(c.id), 0);
    return;
  }
  // A second press on the box soon after the one that opened the menu is a double click.
  RECT box = l.sysBox;
  OffsetRect(&box, window.left, window.top);
  if (c.cancelledByClick && clickTime && PtInRect(&box, c.clickAt) &&
      c.clickTime - clickTime <= menu::kDoubleClickMs)
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace win16::user::frame

using namespace win16::user;

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return 0;
  if (revert) {
    menu::ForgetSystemMenu(hwnd);
    return 0;
  }
  HMENU& m = menu::SystemMenus()[hwnd];
  if (!menu::Find(m)) m = menu::MakeSystemMenuFor(hwnd);
  return m;
}
