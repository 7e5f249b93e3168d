// Running a popup menu: its window and the modal loop of mouse and keyboard.
#include <algorithm>
#include <cctype>

#include "user/frame_loop.h"
#include "user/menu.h"
#include "user/menu_window.h"
#include "win16/gdi.h"

namespace win16::user::menu {

constexpr UINT kCenterAlign = 0x0004, kRightAlign = 0x0008;

using frame::Step;

namespace {

bool Enabled(const Item& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)); }

bool IsButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
         m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK || m == WM_NCLBUTTONDOWN ||
         m == WM_NCRBUTTONDOWN || m == WM_NCLBUTTONDBLCLK;
}

class Loop {
 public:
  Loop(OpenMenu& open, const Menu& m, bool rightButton, bool submenu)
      : open_(open), m_(m), right_(rightButton), submenu_(submenu) {}

  Choice Run() {
    frame::ModalLoop(open_.window, [this](const MSG& msg) { return Handle(msg); });
    return choice_;
  }

 private:
  void Select(int i) {
    if (i == open_.selected) return;
    open_.selected = i;
    InvalidateRect(open_.window, nullptr, FALSE);
    UpdateWindow(open_.window);
    if (i >= 0) {
      const Item& item = m_.items[size_t(i)];
      SendMessage(open_.owner, WM_MENUSELECT, WPARAM(item.id), MAKELPARAM(item.flags, open_.menu));
    }
  }

  void Move(int direction) {
    int n = int(m_.items.size());
    int i = open_.selected;
    for (int step = 0; step < n; ++step) {
      i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
      if (!(m_.items[size_t(i)].flags & MF_SEPARATOR)) return Select(i);
    }
  }

  // Runs the submenu of item `i` beside it; its outcome becomes this menu's unless it only
  // went back, or a press on this menu closed it (that press is then handled here).
  Step OpenSubmenu(int i, bool byMouse) {
    const Item& item = m_.items[size_t(i)];
    HMENU sub = HMENU(item.id);
    SendMessage(open_.owner, WM_INITMENUPOPUP, WPARAM(sub), MAKELPARAM(i, 0));
    RECT r;
    GetWindowRect(open_.window, &r);
    const RECT& box = open_.boxes[size_t(i)].rect;
    Choice c = menu::Run(sub, r.right - 3, r.top + box.top, open_.owner, right_, true, !byMouse);
    if (IsWindow(open_.window)) SetCapture(open_.window);
    if (c.back) return Step::Handled;
    if (c.cancelledByClick && Inside(c.clickAt)) {
      int j = ItemAt(open_, c.clickAt);
      Select(j);
      return j >= 0 && j != i && (m_.items[size_t(j)].flags & MF_POPUP) ? OpenSubmenu(j, true)
                                                                        : Step::Handled;
    }
    choice_ = c;
    return Step::Done;
  }

  Step Choose(int i, bool byMouse = false) {
    if (i < 0 || !Enabled(m_.items[size_t(i)])) return Step::Handled;
    if (m_.items[size_t(i)].flags & MF_POPUP) return OpenSubmenu(i, byMouse);
    choice_.chosen = true;
    choice_.id = m_.items[size_t(i)].id;
    return Step::Done;
  }

  Step Mnemonic(UINT vk) {
    for (size_t i = 0; i < m_.items.size(); ++i) {
      char c = menu::Mnemonic(m_.items[i].text);
      if (c && std::toupper(static_cast<unsigned char>(c)) == int(vk)) {
        Select(int(i));
        return Choose(int(i));
      }
    }
    return Step::Handled;
  }

  Step Key(UINT vk, LPARAM lParam) {
    bool held = lParam & (1L << 30);  // auto-repeat of a key already down
    switch (vk) {
      case VK_UP: Move(-1); return Step::Handled;
      case VK_DOWN: Move(+1); return Step::Handled;
      case VK_RETURN: return Choose(open_.selected);
      case VK_ESCAPE: choice_.back = submenu_; return Step::Done;
      case VK_LEFT:
        if (!submenu_) return Step::Handled;
        choice_.back = true;
        return Step::Done;
      case VK_RIGHT:
        return open_.selected >= 0 && (m_.items[size_t(open_.selected)].flags & MF_POPUP)
                   ? Choose(open_.selected)
                   : Step::Handled;
      case VK_MENU:
      case VK_F10: return held ? Step::Handled : Step::Done;
      default:
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return Mnemonic(vk);
        return Step::Handled;
    }
  }

  bool Inside(POINT screen) const {
    RECT r;
    GetWindowRect(open_.window, &r);
    return PtInRect(&r, screen);
  }

  Step Handle(const MSG& msg) {
    UINT m = msg.message;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) return Key(UINT(msg.wParam), msg.lParam);
    if (frame::IsKeyMessage(m)) return Step::Handled;
    bool mouse = frame::IsMouseMessage(m) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
    if (!mouse) return Step::Dispatch;
    if (IsButtonDown(m) && !Inside(msg.pt)) {
      choice_.cancelledByClick = true;
      choice_.clickAt = msg.pt;
      choice_.clickTime = msg.time;
      return Step::Done;
    }
    if (!Inside(msg.pt)) return Step::Handled;
    int i = ItemAt(open_, msg.pt);
    if (i >= 0 && (m_.items[size_t(i)].flags & MF_SEPARATOR)) i = -1;
    if (m == WM_MOUSEMOVE || IsButtonDown(m)) {
      if (i >= 0 || m != WM_MOUSEMOVE) Select(i);
      // Pressing a submenu's item opens it at once.
      if (IsButtonDown(m) && i >= 0 && (m_.items[size_t(i)].flags & MF_POPUP))
        return Choose(i, true);
      return Step::Handled;
    }
    if (m == WM_LBUTTONUP || (right_ && m == WM_RBUTTONUP)) return Choose(i, true);
    return Step::Handled;
  }

  OpenMenu& open_;
  const Menu& m_;
  bool right_;
  bool submenu_;
  Choice choice_;
};

}  // namespace

std::vector<ItemBox> Measure(const Menu& m, HWND owner, SIZE* size) {
  // Text is measured in the system font on the owner's DC: the screen DC may have no font.
  HDC dc = GetDC(owner);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  std::vector<ItemBox> boxes = LayoutItems(dc, m, size);
  SelectObject(dc, old);
  ReleaseDC(owner, dc);
  return boxes;
}

Choice Run(HMENU hmenu, int x, int y, HWND owner, bool rightButton, bool submenu,
           bool selectFirst) {
  Menu* m = Find(hmenu);
  if (!m || m->items.empty() || !RegisterMenuClass()) return {};
  OpenMenu open;
  open.menu = hmenu;
  open.owner = owner;
  if (selectFirst)
    for (size_t i = 0; i < m->items.size() && open.selected < 0; ++i)
      if (!(m->items[i].flags & MF_SEPARATOR)) open.selected = int(i);

  SIZE size{};
  open.boxes = Measure(*m, owner, &size);

  int border = GetSystemMetrics(SM_CXBORDER);
  int w = size.cx + 2 * border, h = size.cy + 2 * border;
  x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
  y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
  open.window = CreateWindowEx(WS_EX_TOPMOST, kMenuClass, "", WS_POPUP | WS_BORDER, x, y, w, h,
                               owner, 0, 0, nullptr);
  if (!open.window) return {};
  PushOpenMenu(&open);
  ShowWindow(open.window, SW_SHOWNOACTIVATE);
  UpdateWindow(open.window);
  SetCapture(open.window);

  Choice c = Loop(open, *m, rightButton, submenu).Run();

  if (GetCapture() == open.window) ReleaseCapture();
  PopOpenMenu(&open);
  DestroyWindow(open.window);
  if (!submenu && IsWindow(owner)) SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  return c;
}

}  // namespace win16::user::menu

using namespace win16::user;

BOOL WINAPI TrackPopupMenu(HMENU hmenu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m || !IsWindow(hwnd)) return FALSE;
  SendMessage(hwnd, WM_INITMENU, WPARAM(hmenu), 0);
  SendMessage(hwnd, WM_INITMENUPOPUP, WPARAM(hmenu), MAKELPARAM(0, 0));
  if (flags & (menu::kCenterAlign | menu::kRightAlign)) {
    SIZE size{};
    menu::Measure(*m, hwnd, &size);
    x -= (flags & menu::kRightAlign) ? size.cx : size.cx / 2;
  }
  menu::Choice c = menu::Run(hmenu, x, y, hwnd, (flags & TPM_RIGHTBUTTON) != 0);
  if (c.chosen && IsWindow(hwnd)) PostMessage(hwnd, WM_COMMAND, WPARAM(c.id), 0);
  return TRUE;
}
