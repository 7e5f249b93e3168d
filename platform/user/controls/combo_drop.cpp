// The dropped list of a combo box (class "ComboLBox"): a popup under the combo box that shows
// its items, follows the mouse and holds the capture while it is down, so that a click
// anywhere ends it: on an item it chooses that item, elsewhere it closes the list.
#include <algorithm>
#include <unordered_map>

#include "user/controls/combo.h"
#include "user/controls/control_util.h"

namespace win16::user::controls::combo {
namespace {

constexpr const char* kDropClass = "ComboLBox";

// The combo box of each dropped list.
std::unordered_map<HWND, HWND> owners;

HWND ComboOf(HWND drop) {
  auto it = owners.find(drop);
  return it == owners.end() ? 0 : it->second;
}

int Visible(HWND drop, const Combo& c) {
  RECT rc;
  GetClientRect(drop, &rc);
  return std::max(1, (rc.bottom - rc.top) / std::max(1, c.listItemHeight));
}

int MaxTop(HWND drop, const Combo& c) { return std::max(0, c.items.Count() - Visible(drop, c)); }

void SetTop(HWND drop, Combo& c, int top) {
  top = std::clamp(top, 0, MaxTop(drop, c));
  if (top == c.top) return;
  c.top = top;
  SetScrollPos(drop, SB_VERT, top, TRUE);
  InvalidateRect(drop, nullptr, TRUE);
}

// The item under a client point of the list, or -1.
int IndexAt(HWND drop, const Combo& c, int x, int y) {
  RECT rc;
  GetClientRect(drop, &rc);
  if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) return -1;
  int index = c.top + y / std::max(1, c.listItemHeight);
  return c.items.Valid(index) ? index : -1;
}

bool InClient(HWND drop, int x, int y) {
  RECT rc;
  GetClientRect(drop, &rc);
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

bool OnWindow(HWND hwnd, POINT screen) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

void Paint(HWND drop, HWND combo, Combo& c) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(drop, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(drop, &rc);
  HGDIOBJ oldFont = UseFont(hdc, c.font);
  FillRect(hdc, &rc, CtlColor(combo, hdc, CTLCOLOR_LISTBOX));
  for (int i = c.top; i < c.items.Count(); ++i) {
    RECT item{rc.left, (i - c.top) * c.listItemHeight, rc.right,
              (i - c.top + 1) * c.listItemHeight};
    if (item.top >= rc.bottom) break;
    DrawItem(combo, c, hdc, i, item, i == c.hot, false);
  }
  SelectObject(hdc, oldFont);
  EndPaint(drop, &ps);
}

void Hover(HWND drop, Combo& c, int index) {
  if (index < 0 || index == c.hot) return;
  c.hot = index;
  InvalidateRect(drop, nullptr, TRUE);
}

LRESULT ButtonDown(HWND drop, HWND combo, Combo& c, int x, int y) {
  if (InClient(drop, x, y)) {
    Hover(drop, c, IndexAt(drop, c, x, y));
    c.buttonHeld = true;
    return 0;
  }
  POINT screen{x, y};
  ClientToScreen(drop, &screen);
  if (OnWindow(drop, screen)) {
    // The scroll bar: tracked by the frame, without our capture meanwhile.
    ReleaseCapture();
    DefWindowProc(drop, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
    if (IsWindow(drop) && c.drop == drop) SetCapture(drop);
    return 0;
  }
  // A press on the combo box toggles the list shut, keeping what is highlighted; a press
  // anywhere else closes it without a choice.
  CloseFromList(combo, OnWindow(combo, screen));
  return 0;
}

LRESULT ButtonUp(HWND drop, HWND combo, Combo& c, int x, int y) {
  bool held = c.buttonHeld;
  c.buttonHeld = false;
  int index = IndexAt(drop, c, x, y);
  // Releasing the press that dropped the list elsewhere leaves it down for a second click.
  if (held && index >= 0) ChooseFromList(combo, index);
  return 0;
}

LRESULT VScroll(HWND drop, Combo& c, WPARAM code, LPARAM lParam) {
  int page = std::max(1, Visible(drop, c) - 1);
  switch (code) {
    case SB_LINEUP: SetTop(drop, c, c.top - 1); break;
    case SB_LINEDOWN: SetTop(drop, c, c.top + 1); break;
    case SB_PAGEUP: SetTop(drop, c, c.top - page); break;
    case SB_PAGEDOWN: SetTop(drop, c, c.top + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTop(drop, c, int16_t(LOWORD(lParam))); break;
    case SB_TOP: SetTop(drop, c, 0); break;
    case SB_BOTTOM: SetTop(drop, c, MaxTop(drop, c)); break;
  }
  return 0;
}

LRESULT CALLBACK DropProc(HWND drop, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND combo = ComboOf(drop);
  Combo* c = combo ? Find(combo) : nullptr;
  if (message == WM_NCDESTROY) owners.erase(drop);
  if (!c || c->drop != drop) return DefWindowProc(drop, message, wParam, lParam);
  int x = int16_t(LOWORD(lParam)), y = int16_t(HIWORD(lParam));
  switch (message) {
    case WM_PAINT: Paint(drop, combo, *c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE: the dialog keeps the focus
    case WM_MOUSEMOVE: Hover(drop, *c, IndexAt(drop, *c, x, y)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return ButtonDown(drop, combo, *c, x, y);
    case WM_LBUTTONUP: return ButtonUp(drop, combo, *c, x, y);
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: CloseFromList(combo, false); return 0;
    case WM_VSCROLL: return VScroll(drop, *c, wParam, lParam);
  }
  return DefWindowProc(drop, message, wParam, lParam);
}

bool RegisterDropClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = DropProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kDropClass;
  registered = RegisterClass(&wc) != 0;
  return registered;
}

}  // namespace

void RevealInList(Combo& c, int index) {
  if (!c.drop || index < 0) return;
  int visible = Visible(c.drop, c);
  if (index < c.top)
    SetTop(c.drop, c, index);
  else if (index >= c.top + visible)
    SetTop(c.drop, c, index - visible + 1);
}

bool DroppedItemRect(HWND combo, int index, RECT* screen) {
  Combo* c = Find(combo);
  if (!c || !c->drop || !c->items.Valid(index)) return false;
  RevealInList(*c, index);
  RECT rc;
  GetClientRect(c->drop, &rc);
  POINT corner{rc.left, (index - c->top) * c->listItemHeight};
  ClientToScreen(c->drop, &corner);
  *screen = RECT{corner.x, corner.y, corner.x + rc.right - rc.left, corner.y + c->listItemHeight};
  return true;
}

HWND CreateDropList(HWND combo, Combo& c) {
  if (!RegisterDropClass()) return 0;
  RECT at;
  GetWindowRect(combo, &at);
  int border = GetSystemMetrics(SM_CYBORDER);
  int count = std::max(1, c.items.Count());
  int rows = std::max(1, std::min(count, c.listHeight / std::max(1, c.listItemHeight)));
  bool scroll = c.items.Count() > rows;
  int width = at.right - at.left, height = rows * c.listItemHeight + 2 * border;
  int x = at.left, y = at.bottom;
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && at.top - height >= 0) y = at.top - height;
  HINSTANCE instance = GetWindowWord(combo, GWW_HINSTANCE);
  HWND drop = CreateWindowEx(WS_EX_TOPMOST, kDropClass, "",
                             WS_POPUP | WS_BORDER | (scroll ? WS_VSCROLL : 0), x, y, width, height,
                             combo, 0, instance, nullptr);
  if (!drop) return 0;
  owners[drop] = combo;
  c.drop = drop;
  if (scroll) SetScrollRange(drop, SB_VERT, 0, MaxTop(drop, c), FALSE);
  RevealInList(c, c.hot);
  ShowWindow(drop, SW_SHOWNOACTIVATE);
  UpdateWindow(drop);
  SetCapture(drop);
  return drop;
}

}  // namespace win16::user::controls::combo
