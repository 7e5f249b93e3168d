// The "ListBox" class: a single-selection list of strings with keyboard and mouse selection,
// the standard vertical scroll bar and notifications to the parent.
#include "user/controls/control_util.h"
#include "user/controls/dirlist.h"
#include "user/controls/listbox_items.h"
#include "user/controls/ownerdraw.h"
#include "user/controls/procs.h"
#include "user/frame.h"
#include "user/scrollbar.h"

namespace win16::user::controls {
namespace {

struct ListBox {
  ListItems items;
  HFONT font = 0;
  int cursel = -1;
  int top = 0;
  int itemHeight = 13;
  bool redraw = true;
  bool scrollBar = false;  // made with WS_VSCROLL: the bar comes and goes with the items
  bool tracking = false;
  int selAtDown = -1;
};

StateMap<ListBox> lists;

LONG Style(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }

int Visible(HWND hwnd, const ListBox& lb) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int n = (rc.bottom - rc.top) / lb.itemHeight;
  return n > 0 ? n : 1;
}

int MaxTop(HWND hwnd, ListBox& lb) {
  int max = lb.items.Count() - Visible(hwnd, lb);
  return max > 0 ? max : 0;
}

void UpdateScroll(HWND hwnd, ListBox& lb) {
  if (!lb.redraw || !lb.scrollBar) return;
  int max = MaxTop(hwnd, lb);
  if (lb.top > max) lb.top = max;
  if (max == 0 && (Style(hwnd) & LBS_DISABLENOSCROLL)) {
    // The bar stays, disabled: its empty range shows grey arrows and no thumb.
    scrollbar::Bar& bar = scrollbar::StateOf(hwnd, SB_VERT);
    bool changed = bar.max != bar.min || bar.pos != 0;
    bar = scrollbar::Bar{0, 0, 0};
    if (!(Style(hwnd) & WS_VSCROLL))
      ShowScrollBar(hwnd, SB_VERT, TRUE);
    else if (changed && IsWindowVisible(hwnd))
      frame::Paint(hwnd);
    return;
  }
  SetScrollRange(hwnd, SB_VERT, 0, max, FALSE);
  SetScrollPos(hwnd, SB_VERT, lb.top, FALSE);
  if (IsWindowVisible(hwnd)) frame::Paint(hwnd);
}

void Changed(HWND hwnd, ListBox& lb) {
  if (!lb.redraw) return;
  UpdateScroll(hwnd, lb);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void SetTop(HWND hwnd, ListBox& lb, int top) {
  int max = MaxTop(hwnd, lb);
  top = top < 0 ? 0 : top > max ? max : top;
  if (top == lb.top) return;
  lb.top = top;
  Changed(hwnd, lb);
}

void EnsureVisible(HWND hwnd, ListBox& lb, int index) {
  if (index < 0) return;
  int visible = Visible(hwnd, lb);
  if (index < lb.top)
    SetTop(hwnd, lb, index);
  else if (index >= lb.top + visible)
    SetTop(hwnd, lb, index - visible + 1);
}

void Select(HWND hwnd, ListBox& lb, int index) {
  lb.cursel = index;
  EnsureVisible(hwnd, lb, index);
  Changed(hwnd, lb);
}

void NotifyIf(HWND hwnd, WORD code) {
  if (Style(hwnd) & LBS_NOTIFY) Notify(hwnd, code);
}

// A selection made by the user, with the keyboard: notified at once.
void UserSelect(HWND hwnd, ListBox& lb, int index) {
  int n = lb.items.Count();
  if (n == 0) return;
  index = index < 0 ? 0 : index >= n ? n - 1 : index;
  if (index == lb.cursel) return;
  Select(hwnd, lb, index);
  NotifyIf(hwnd, LBN_SELCHANGE);
}

void ApplyIntegralHeight(HWND hwnd, ListBox& lb) {
  if (Style(hwnd) & LBS_NOINTEGRALHEIGHT) return;
  RECT client, window;
  GetClientRect(hwnd, &client);
  GetWindowRect(hwnd, &window);
  int extra = (client.bottom - client.top) % lb.itemHeight;
  if (extra == 0 || client.bottom - client.top <= lb.itemHeight) return;
  SetWindowPos(hwnd, 0, 0, 0, window.right - window.left, window.bottom - window.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Paint(HWND hwnd, ListBox& lb) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  HGDIOBJ oldFont = UseFont(hdc, lb.font);
  HBRUSH background = CtlColor(hwnd, hdc, CTLCOLOR_LISTBOX);
  FillRect(hdc, &rc, background);
  COLORREF text = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  SetBkMode(hdc, TRANSPARENT);
  bool ownerDrawn = IsOwnerDrawn(Style(hwnd));
  for (int i = lb.top; i < lb.items.Count(); ++i) {
    RECT item{rc.left, (i - lb.top) * lb.itemHeight, rc.right, (i - lb.top + 1) * lb.itemHeight};
    if (item.top >= rc.bottom) break;
    bool selected = i == lb.cursel;
    if (ownerDrawn) {
      UINT state = (selected ? ODS_SELECTED : 0) | (selected && HasFocus(hwnd) ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
      DrawOwnerItem(hwnd, ODT_LISTBOX, hdc,
                    {UINT(i), ODA_DRAWENTIRE, state, item, lb.items[i].data});
      continue;
    }
    if (selected) FillRect(hdc, &item, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    const std::string& s = lb.items[i].text;
    TextOut(hdc, item.left + 2, item.top, s.c_str(), int(s.size()));
    if (selected && HasFocus(hwnd)) DrawFocusRect(hdc, &item);
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

int IndexAt(HWND hwnd, ListBox& lb, int y) {
  int index = lb.top + (y >= 0 ? y / lb.itemHeight : -1);
  if (y >= 0) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (y >= rc.bottom) index = lb.top + Visible(hwnd, lb);
  }
  return index;
}

LRESULT MouseDown(HWND hwnd, ListBox& lb, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  int index = IndexAt(hwnd, lb, int16_t(HIWORD(lParam)));
  lb.selAtDown = lb.cursel;
  lb.tracking = true;
  SetCapture(hwnd);
  if (lb.items.Valid(index) && index != lb.cursel) Select(hwnd, lb, index);
  return 0;
}

LRESULT MouseMove(HWND hwnd, ListBox& lb, LPARAM lParam) {
  if (!lb.tracking || lb.items.Count() == 0) return 0;
  int index = IndexAt(hwnd, lb, int16_t(HIWORD(lParam)));
  int n = lb.items.Count();
  index = index < 0 ? 0 : index >= n ? n - 1 : index;
  if (index != lb.cursel) Select(hwnd, lb, index);
  return 0;
}

LRESULT MouseUp(HWND hwnd, ListBox& lb) {
  if (!lb.tracking) return 0;
  lb.tracking = false;
  ReleaseCapture();
  if (lb.cursel != lb.selAtDown) NotifyIf(hwnd, LBN_SELCHANGE);
  return 0;
}

LRESULT DoubleClick(HWND hwnd, ListBox& lb, LPARAM lParam) {
  int index = IndexAt(hwnd, lb, int16_t(HIWORD(lParam)));
  if (!lb.items.Valid(index)) return 0;
  if (index != lb.cursel) {
    Select(hwnd, lb, index);
    NotifyIf(hwnd, LBN_SELCHANGE);
  }
  NotifyIf(hwnd, LBN_DBLCLK);
  return 0;
}

LRESULT KeyDown(HWND hwnd, ListBox& lb, WPARAM vk) {
  int page = Visible(hwnd, lb) - 1 > 0 ? Visible(hwnd, lb) - 1 : 1;
  int cur = lb.cursel;
  switch (vk) {
    case VK_UP: UserSelect(hwnd, lb, cur < 0 ? 0 : cur - 1); break;
    case VK_DOWN: UserSelect(hwnd, lb, cur + 1); break;
    case VK_HOME: UserSelect(hwnd, lb, 0); break;
    case VK_END: UserSelect(hwnd, lb, lb.items.Count() - 1); break;
    case VK_PRIOR: UserSelect(hwnd, lb, cur - page); break;
    case VK_NEXT: UserSelect(hwnd, lb, cur < 0 ? page : cur + page); break;
  }
  return 0;
}

LRESULT Char(HWND hwnd, ListBox& lb, WPARAM ch) {
  if (ch < ' ') return 0;
  int found = lb.items.FindPrefix(lb.cursel, std::string(1, char(ch)));
  if (found >= 0) UserSelect(hwnd, lb, found);
  return 0;
}

LRESULT VScroll(HWND hwnd, ListBox& lb, WPARAM code, LPARAM lParam) {
  int page = Visible(hwnd, lb) - 1 > 0 ? Visible(hwnd, lb) - 1 : 1;
  switch (code) {
    case SB_LINEUP: SetTop(hwnd, lb, lb.top - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, lb, lb.top + 1); break;
    case SB_PAGEUP: SetTop(hwnd, lb, lb.top - page); break;
    case SB_PAGEDOWN: SetTop(hwnd, lb, lb.top + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTop(hwnd, lb, int16_t(LOWORD(lParam))); break;
    case SB_TOP: SetTop(hwnd, lb, 0); break;
    case SB_BOTTOM: SetTop(hwnd, lb, MaxTop(hwnd, lb)); break;
  }
  return 0;
}

LRESULT Dir(HWND hwnd, ListBox& lb, WPARAM attrs, LPARAM lParam) {
  std::vector<std::string> entries;
  const char* request = reinterpret_cast<const char*>(lParam);
  if (!request || !ListDirectory(request, attrs, &entries)) return LB_ERR;
  if (entries.empty()) return lb.items.Count() - 1;
  int last = lb.items.AddAll(std::move(entries), Style(hwnd) & LBS_SORT, &lb.cursel);
  Changed(hwnd, lb);
  return last;
}

LRESULT Delete(HWND hwnd, ListBox& lb, int index) {
  if (!lb.items.Valid(index)) return LB_ERR;
  lb.items.Erase(index);
  if (lb.cursel == index)
    lb.cursel = -1;
  else if (lb.cursel > index)
    --lb.cursel;
  if (lb.top > 0 && lb.top >= lb.items.Count()) lb.top = lb.items.Count() - 1;
  Changed(hwnd, lb);
  return lb.items.Count();
}

LRESULT GetText(ListBox& lb, int index, LPARAM lParam) {
  if (!lb.items.Valid(index) || !lParam) return LB_ERR;
  const std::string& s = lb.items[index].text;
  std::copy(s.begin(), s.end(), reinterpret_cast<char*>(lParam));
  reinterpret_cast<char*>(lParam)[s.size()] = 0;
  return LRESULT(s.size());
}

LRESULT ListMessage(HWND hwnd, ListBox& lb, UINT message, WPARAM wParam, LPARAM lParam) {
  int index = int16_t(wParam);
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case LB_ADDSTRING: {
      int at = lb.items.Add(text ? text : "", Style(hwnd) & LBS_SORT);
      if (lb.cursel >= at) ++lb.cursel;
      Changed(hwnd, lb);
      return at;
    }
    case LB_INSERTSTRING: {
      int at = lb.items.Insert(index, text ? text : "");
      if (at < 0) return LB_ERR;
      if (lb.cursel >= at) ++lb.cursel;
      Changed(hwnd, lb);
      return at;
    }
    case LB_DELETESTRING: return Delete(hwnd, lb, index);
    case LB_RESETCONTENT:
      lb.items.Clear();
      lb.cursel = -1;
      lb.top = 0;
      Changed(hwnd, lb);
      return 0;
    case LB_SETCURSEL:
      if (!lb.items.Valid(index)) {
        if (lb.cursel != -1) Select(hwnd, lb, -1);
        return LB_ERR;
      }
      Select(hwnd, lb, index);
      return index;
    case LB_GETCURSEL: return lb.cursel >= 0 ? lb.cursel : LB_ERR;
    case LB_GETSEL: return lb.items.Valid(index) ? index == lb.cursel : LB_ERR;
    case LB_GETTEXT: return GetText(lb, index, lParam);
    case LB_GETTEXTLEN:
      return lb.items.Valid(index) ? LRESULT(lb.items[index].text.size()) : LB_ERR;
    case LB_GETCOUNT: return lb.items.Count();
    case LB_FINDSTRING: {
      int found = text ? lb.items.FindPrefix(index, text) : -1;
      return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
      int found = text ? lb.items.FindPrefix(index, text) : -1;
      if (found < 0) return LB_ERR;
      Select(hwnd, lb, found);
      return found;
    }
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
      if (!lb.items.Valid(index)) return LB_ERR;
      SetTop(hwnd, lb, index);
      return 0;
    case LB_GETITEMDATA: return lb.items.Valid(index) ? LRESULT(lb.items[index].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!lb.items.Valid(index)) return LB_ERR;
      lb.items[index].data = DWORD(lParam);
      return 0;
    case LB_GETITEMRECT: {
      if (!lb.items.Valid(index) || !lParam) return LB_ERR;
      RECT rc;
      GetClientRect(hwnd, &rc);
      int y = (index - lb.top) * lb.itemHeight;
      *reinterpret_cast<RECT*>(lParam) = RECT{rc.left, y, rc.right, y + lb.itemHeight};
      return 0;
    }
    case LB_DIR: return Dir(hwnd, lb, wParam, lParam);
  }
  return LB_ERR;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBox* lb = lists.Get(hwnd);
  if (message == WM_NCCREATE) {
    lb = lists.Create(hwnd);
    lb->scrollBar = Style(hwnd) & WS_VSCROLL;
  }
  if (!lb) return DefWindowProc(hwnd, message, wParam, lParam);
  if (message >= LB_ADDSTRING && message <= LB_SETITEMDATA)
    return ListMessage(hwnd, *lb, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: lists.Erase(hwnd); break;
    case WM_CREATE:
      lb->itemHeight = FontHeight(0);
      // An owner-drawn list asks its owner once; the font does not change the height then.
      if (IsOwnerDrawn(Style(hwnd)))
        lb->itemHeight = MeasureOwnerItem(hwnd, ODT_LISTBOX, 0, 0, lb->itemHeight);
      ApplyIntegralHeight(hwnd, *lb);
      UpdateScroll(hwnd, *lb);
      return 0;
    case WM_PAINT: Paint(hwnd, *lb); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScroll(hwnd, *lb); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      lb->font = HFONT(wParam);
      if (!IsOwnerDrawn(Style(hwnd))) lb->itemHeight = FontHeight(lb->font);
      ApplyIntegralHeight(hwnd, *lb);
      UpdateScroll(hwnd, *lb);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return lb->font;
    case WM_SETREDRAW:
      lb->redraw = wParam != 0;
      Changed(hwnd, *lb);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      NoteFocus(hwnd);
      Notify(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: return MouseDown(hwnd, *lb, lParam);
    case WM_MOUSEMOVE: return MouseMove(hwnd, *lb, lParam);
    case WM_LBUTTONUP: return MouseUp(hwnd, *lb);
    case WM_LBUTTONDBLCLK: return DoubleClick(hwnd, *lb, lParam);
    case WM_KEYDOWN: return KeyDown(hwnd, *lb, wParam);
    case WM_CHAR: return Char(hwnd, *lb, wParam);
    case WM_VSCROLL: return VScroll(hwnd, *lb, wParam, lParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC ListBoxWndProc() { return ListBoxProc; }

}  // namespace win16::user::controls
