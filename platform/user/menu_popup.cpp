// The popup menu window (class "#32768"): item layout and painting in the Windows 3.1 look.
#include <algorithm>

#include "user/frame_draw.h"
#include "user/menu.h"
#include "user/menu_window.h"

namespace win16::user::menu {
namespace {

// The menus on the screen, innermost last: a submenu's parent stays painted behind it.
std::vector<OpenMenu*> g_open;

// The label as drawn: before the tab, '&' prefixes removed ("&&" is one '&').
std::string Visible(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::string Accelerator(const std::string& text) {
  size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

std::string Label(const std::string& text) { return text.substr(0, text.find('\t')); }

int Width(HDC dc, const std::string& s) {
  return s.empty() ? 0 : LOWORD(GetTextExtent(dc, s.c_str(), int(s.size())));
}

struct Metrics {
  int itemHeight, separatorHeight, left, gap, right;
};

Metrics MetricsOf(HDC dc) {
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  int avg = std::max(1, tm.tmAveCharWidth);
  return {std::max(GetSystemMetrics(SM_CYMENU), tm.tmHeight + 2), std::max(4, tm.tmHeight / 2),
          2 * avg, 3 * avg, 2 * avg};
}

void DrawCheck(HDC dc, int x, int cy, COLORREF color) {
  // A tick seven pixels wide, two pixels thick.
  for (int i = 0; i < 7; ++i) {
    int y = i < 3 ? cy + i - 1 : cy + 4 - i;
    frame::FillColor(dc, {x + i, y, x + i + 1, y + 2}, color);
  }
}

void PaintItem(HDC dc, const Item& item, const ItemBox& box, bool selected, int width) {
  RECT r = box.rect;
  if (item.flags & MF_SEPARATOR) {
    frame::FillSys(dc, r, COLOR_MENU);
    int y = (r.top + r.bottom) / 2;
    frame::FillSys(dc, {r.left, y, r.right, y + 1}, COLOR_MENUTEXT);
    return;
  }
  frame::FillSys(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  bool gray = item.flags & (MF_GRAYED | MF_DISABLED);
  COLORREF text = GetSysColor(gray       ? COLOR_GRAYTEXT
                              : selected ? COLOR_HIGHLIGHTTEXT
                                         : COLOR_MENUTEXT);
  SetTextColor(dc, text);
  Metrics mt = MetricsOf(dc);
  if (item.flags & MF_CHECKED)
    DrawCheck(dc, r.left + (mt.left - 7) / 2, (r.top + r.bottom) / 2 - 1, text);
  RECT label{r.left + mt.left, r.top, r.right - mt.right, r.bottom};
  std::string l = Label(item.text), accel = Accelerator(item.text);
  DrawText(dc, l.c_str(), int(l.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (!accel.empty())
    DrawText(dc, accel.c_str(), int(accel.size()), &label,
             DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item.flags & MF_POPUP)
    frame::DrawArrow(dc, {width - mt.right, r.top, width, r.bottom}, frame::Arrow::Right, 4, text);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  auto it =
      std::find_if(g_open.begin(), g_open.end(), [&](OpenMenu* o) { return o->window == hwnd; });
  if (it != g_open.end()) {
    const OpenMenu& open = **it;
    if (Menu* m = Find(open.menu)) {
      HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
      SetBkMode(dc, TRANSPARENT);
      for (size_t i = 0; i < m->items.size() && i < open.boxes.size(); ++i)
        PaintItem(dc, m->items[i], open.boxes[i], int(i) == open.selected, client.right);
      SelectObject(dc, old);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MenuWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;     // every pixel is painted by WM_PAINT
    case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE: the owner keeps the focus
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

std::vector<ItemBox> LayoutItems(HDC dc, const Menu& m, SIZE* total) {
  Metrics mt = MetricsOf(dc);
  std::vector<ItemBox> boxes(m.items.size());
  int labels = 0, accels = 0, y = 0;
  for (size_t i = 0; i < m.items.size(); ++i) {
    const Item& item = m.items[i];
    int h = (item.flags & MF_SEPARATOR) ? mt.separatorHeight : mt.itemHeight;
    boxes[i].rect = {0, y, 0, y + h};
    y += h;
    if (item.flags & MF_SEPARATOR) continue;
    boxes[i].textWidth = Width(dc, Visible(item.text));
    labels = std::max(labels, boxes[i].textWidth);
    accels = std::max(accels, Width(dc, Accelerator(item.text)));
  }
  int width = mt.left + labels + (accels ? mt.gap + accels : 0) + mt.right;
  for (ItemBox& b : boxes) b.rect.right = width;
  total->cx = width;
  total->cy = y;
  return boxes;
}

const char* const kMenuClass = "#32768";

bool RegisterMenuClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = MenuWndProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  registered = RegisterClass(&wc) != 0;
  return registered;
}

void PushOpenMenu(OpenMenu* open) { g_open.push_back(open); }

void PopOpenMenu(OpenMenu* open) { std::erase(g_open, open); }

int ItemAt(const OpenMenu& open, POINT screen) {
  POINT p = screen;
  ScreenToClient(open.window, &p);
  for (size_t i = 0; i < open.boxes.size(); ++i)
    if (frame::Contains(open.boxes[i].rect, p.x, p.y)) return int(i);
  return -1;
}

char Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;
  }
  return 0;
}

}  // namespace win16::user::menu
