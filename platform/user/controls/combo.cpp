// The "ComboBox" class: the selection field and its button, the CB_ messages, the keyboard
// (arrows, a typed first letter, F4 and Alt+Down to drop the list, Enter and Escape while it
// is down) and the CBN_ notifications in WM_COMMAND's Windows 3.1 packing.
//
// Every style is run as a drop-down list: the field shows the selected item and takes no
// typing. FIXME: the edit field of CBS_SIMPLE and CBS_DROPDOWN is not there.
#include "user/controls/combo.h"

#include <algorithm>

#include "user/controls/control_util.h"
#include "user/controls/dirlist.h"
#include "user/controls/ownerdraw.h"
#include "user/controls/procs.h"
#include "user/frame_draw.h"

namespace win16::user::controls::combo {
namespace {

StateMap<Combo> combos;

LONG Style(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }
bool OwnerDrawn(HWND hwnd) { return IsOwnerDrawn(Style(hwnd)); }
// Owner-drawn without CBS_HASSTRINGS: the "string" of CB_ADDSTRING is the item data.
bool DataOnly(HWND hwnd) { return OwnerDrawn(hwnd) && !(Style(hwnd) & CBS_HASSTRINGS); }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }
void RedrawList(Combo& c) {
  if (c.drop) InvalidateRect(c.drop, nullptr, TRUE);
}

// The field: one item with a pixel of space above and below.
int ClientHeight(const Combo& c) { return c.fieldItemHeight + 2; }

void FitHeight(HWND hwnd, Combo& c) {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  int frame = (window.bottom - window.top) - (client.bottom - client.top);
  int height = ClientHeight(c) + frame;
  if (window.bottom - window.top != height)
    SetWindowPos(hwnd, 0, 0, 0, window.right - window.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ButtonRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int width = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), rc.right);
  return RECT{rc.right - width, rc.top, rc.right, rc.bottom};
}

void Paint(HWND hwnd, Combo& c) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  RECT button = ButtonRect(hwnd);
  RECT field{rc.left, rc.top, button.left, rc.bottom};
  HGDIOBJ oldFont = UseFont(hdc, c.font);
  FillRect(hdc, &field, CtlColor(hwnd, hdc, CTLCOLOR_LISTBOX));
  RECT item{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
  bool focused = HasFocus(hwnd) && !c.drop;
  if (c.cursel >= 0)
    DrawItem(hwnd, c, hdc, c.cursel, item, focused, true);
  else if (focused)
    DrawFocusRect(hdc, &item);
  // The button: a line on its left, then a raised face with the arrow.
  frame::FillSys(hdc, {button.left, button.top, button.left + 1, button.bottom}, COLOR_WINDOWFRAME);
  RECT face{button.left + 1, button.top, button.right, button.bottom};
  frame::Bevel(hdc, face, c.pressed);
  int shift = c.pressed ? 1 : 0;
  COLORREF arrow = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  frame::DrawArrow(hdc, face, frame::Arrow::Down, 4, arrow, shift, shift);
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

void Select(HWND hwnd, Combo& c, int index) {
  c.cursel = index;
  if (c.drop) {
    c.hot = index;
    RevealInList(c, index);
    RedrawList(c);
  }
  Redraw(hwnd);
}

// A selection the user made: the parent hears of it when it changed.
void UserSelect(HWND hwnd, Combo& c, int index) {
  int n = c.items.Count();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  if (index == c.cursel) return;
  Select(hwnd, c, index);
  Notify(hwnd, CBN_SELCHANGE);
}

void Drop(HWND hwnd, Combo& c, bool buttonHeld) {
  if (c.drop) return;
  // The parent may fill the list now, as it sees it dropping.
  Notify(hwnd, CBN_DROPDOWN);
  if (!IsWindow(hwnd) || c.drop) return;
  c.hot = c.selAtDrop = c.cursel;
  c.top = 0;
  c.buttonHeld = buttonHeld;
  c.pressed = true;
  c.drop = CreateDropList(hwnd, c);
  if (!c.drop) c.pressed = false;
  Redraw(hwnd);
}

// Ends the dropped state: `ok` keeps the selection (CBN_SELENDOK), otherwise CBN_SELENDCANCEL.
void Close(HWND hwnd, Combo& c, bool ok) {
  if (!c.drop) return;
  HWND drop = c.drop;
  Notify(hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(hwnd) || c.drop != drop) return;
  c.drop = 0;
  c.pressed = false;
  c.buttonHeld = false;
  if (GetCapture() == drop) ReleaseCapture();
  DestroyWindow(drop);
  Redraw(hwnd);
  Notify(hwnd, CBN_CLOSEUP);
}

void Toggle(HWND hwnd, Combo& c) {
  if (c.drop)
    Close(hwnd, c, true);
  else
    Drop(hwnd, c, false);
}

// Escape: the selection goes back to what it was when the list dropped.
void Cancel(HWND hwnd, Combo& c) {
  if (c.cursel != c.selAtDrop && c.items.Valid(c.selAtDrop)) {
    Select(hwnd, c, c.selAtDrop);
    Notify(hwnd, CBN_SELCHANGE);
    if (!IsWindow(hwnd)) return;
  }
  Close(hwnd, c, false);
}

int Page(const Combo& c) {
  int visible = c.listItemHeight > 0 ? c.listHeight / c.listItemHeight : 1;
  return std::max(1, visible - 1);
}

LRESULT KeyDown(HWND hwnd, Combo& c, WPARAM vk) {
  int cur = c.cursel;
  switch (vk) {
    case VK_F1 + 3: Toggle(hwnd, c); return 0;  // F4
    case VK_UP:
    case VK_LEFT: UserSelect(hwnd, c, cur < 0 ? 0 : cur - 1); return 0;
    case VK_DOWN:
    case VK_RIGHT: UserSelect(hwnd, c, cur + 1); return 0;
    case VK_HOME: UserSelect(hwnd, c, 0); return 0;
    case VK_END: UserSelect(hwnd, c, c.items.Count() - 1); return 0;
    case VK_PRIOR: UserSelect(hwnd, c, cur - Page(c)); return 0;
    case VK_NEXT: UserSelect(hwnd, c, cur < 0 ? Page(c) : cur + Page(c)); return 0;
    case VK_RETURN:
      if (c.drop) Close(hwnd, c, true);
      return 0;
    case VK_ESCAPE:
      if (c.drop) Cancel(hwnd, c);
      return 0;
  }
  return 0;
}

LRESULT SysKeyDown(HWND hwnd, Combo& c, WPARAM vk, LPARAM lParam) {
  if (vk == VK_DOWN || vk == VK_UP) {
    Toggle(hwnd, c);
    return 0;
  }
  return DefWindowProc(hwnd, WM_SYSKEYDOWN, vk, lParam);
}

LRESULT Char(HWND hwnd, Combo& c, WPARAM ch) {
  if (ch < ' ' || DataOnly(hwnd)) return 0;
  int found = c.items.FindPrefix(c.cursel, std::string(1, char(ch)));
  if (found >= 0) UserSelect(hwnd, c, found);
  return 0;
}

// ---- CB_ messages

// Items that move under the selection keep it.
int Inserted(HWND hwnd, Combo& c, int at) {
  if (at < 0) return CB_ERR;
  if (c.cursel >= at) ++c.cursel;
  if (c.hot >= at) ++c.hot;
  Redraw(hwnd);
  RedrawList(c);
  return at;
}

int Add(HWND hwnd, Combo& c, LPARAM lParam, int insertAt, bool add) {
  if (DataOnly(hwnd)) {
    int at = c.items.Insert(add ? -1 : insertAt, "");
    if (at >= 0) c.items[at].data = DWORD(lParam);
    return Inserted(hwnd, c, at);
  }
  const char* text = reinterpret_cast<const char*>(lParam);
  std::string s = text ? text : "";
  int at = add ? c.items.Add(s, Style(hwnd) & CBS_SORT) : c.items.Insert(insertAt, s);
  return Inserted(hwnd, c, at);
}

LRESULT Delete(HWND hwnd, Combo& c, int index) {
  if (!c.items.Valid(index)) return CB_ERR;
  c.items.Erase(index);
  if (c.cursel == index)
    c.cursel = -1;
  else if (c.cursel > index)
    --c.cursel;
  if (c.hot >= c.items.Count()) c.hot = c.items.Count() - 1;
  Redraw(hwnd);
  RedrawList(c);
  return c.items.Count();
}

LRESULT GetText(Combo& c, int index, LPARAM lParam) {
  if (!c.items.Valid(index) || !lParam) return CB_ERR;
  const std::string& s = c.items[index].text;
  char* out = reinterpret_cast<char*>(lParam);
  std::copy(s.begin(), s.end(), out);
  out[s.size()] = 0;
  return LRESULT(s.size());
}

int FindExact(Combo& c, int start, const char* text) {
  int n = c.items.Count();
  if (!text || n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int i = 1; i <= n; ++i) {
    int index = (start + i) % n;
    if (lstrcmpi(c.items[index].text.c_str(), text) == 0) return index;
  }
  return -1;
}

LRESULT Dir(HWND hwnd, Combo& c, WPARAM attrs, LPARAM lParam) {
  std::vector<std::string> entries;
  const char* request = reinterpret_cast<const char*>(lParam);
  if (!request || !ListDirectory(request, attrs, &entries)) return CB_ERR;
  int last = c.items.Count() - 1;
  for (const std::string& e : entries) last = Add(hwnd, c, LPARAM(e.c_str()), -1, true);
  return last;
}

LRESULT ComboMessage(HWND hwnd, Combo& c, UINT message, WPARAM wParam, LPARAM lParam) {
  int index = int16_t(wParam);
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case CB_ADDSTRING: return Add(hwnd, c, lParam, -1, true);
    case CB_INSERTSTRING: return Add(hwnd, c, lParam, index, false);
    case CB_DELETESTRING: return Delete(hwnd, c, index);
    case CB_RESETCONTENT:
      c.items.Clear();
      c.cursel = c.hot = -1;
      c.top = 0;
      Redraw(hwnd);
      RedrawList(c);
      return CB_OKAY;
    case CB_GETCOUNT: return c.items.Count();
    case CB_GETCURSEL: return c.cursel >= 0 ? c.cursel : CB_ERR;
    case CB_SETCURSEL:
      if (!c.items.Valid(index)) {
        Select(hwnd, c, -1);
        return CB_ERR;
      }
      Select(hwnd, c, index);
      return index;
    case CB_GETLBTEXT: return GetText(c, index, lParam);
    case CB_GETLBTEXTLEN:
      return c.items.Valid(index) ? LRESULT(c.items[index].text.size()) : CB_ERR;
    case CB_FINDSTRING: {
      int found = text && !DataOnly(hwnd) ? c.items.FindPrefix(index, text) : -1;
      return found >= 0 ? found : CB_ERR;
    }
    case CB_FINDSTRINGEXACT: {
      int found = DataOnly(hwnd) ? -1 : FindExact(c, index, text);
      return found >= 0 ? found : CB_ERR;
    }
    case CB_SELECTSTRING: {
      int found = text && !DataOnly(hwnd) ? c.items.FindPrefix(index, text) : -1;
      if (found < 0) return CB_ERR;
      Select(hwnd, c, found);
      return found;
    }
    case CB_GETITEMDATA: return c.items.Valid(index) ? LRESULT(c.items[index].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!c.items.Valid(index)) return CB_ERR;
      c.items[index].data = DWORD(lParam);
      return CB_OKAY;
    case CB_SHOWDROPDOWN:
      if (wParam)
        Drop(hwnd, c, false);
      else
        Close(hwnd, c, true);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c.drop != 0;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT r;
      if (c.drop) {
        GetWindowRect(c.drop, &r);
      } else {
        GetWindowRect(hwnd, &r);
        r.top = r.bottom;
        r.bottom = r.top + c.listHeight;
      }
      *reinterpret_cast<RECT*>(lParam) = r;
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      return index == -1                          ? c.fieldItemHeight
             : c.items.Valid(index) || index == 0 ? c.listItemHeight
                                                  : CB_ERR;
    case CB_SETITEMHEIGHT: {
      int height = int16_t(LOWORD(lParam));
      if (height <= 0 || height > 255) return CB_ERR;
      if (index == -1) {
        c.fieldItemHeight = height;
        FitHeight(hwnd, c);
      } else {
        c.listItemHeight = height;
      }
      Redraw(hwnd);
      return CB_OKAY;
    }
    case CB_DIR: return Dir(hwnd, c, wParam, lParam);
  }
  return CB_ERR;  // the edit-field messages: a drop-down list has no edit field
}

void Created(HWND hwnd, Combo& c, const CREATESTRUCT& cs) {
  // The scroll bar styles are the dropped list's; the combo box itself has none.
  ShowScrollBar(hwnd, SB_VERT, FALSE);
  ShowScrollBar(hwnd, SB_HORZ, FALSE);
  int fontHeight = FontHeight(0);
  c.fieldItemHeight = c.listItemHeight = fontHeight;
  if (OwnerDrawn(hwnd)) {
    c.fieldItemHeight = MeasureOwnerItem(hwnd, ODT_COMBOBOX, UINT(-1), 0, fontHeight);
    c.listItemHeight = MeasureOwnerItem(hwnd, ODT_COMBOBOX, 0, 0, fontHeight);
  }
  // The height given at creation is the combo box with its list dropped.
  c.listHeight = std::max(c.listItemHeight, cs.cy - (ClientHeight(c) + 2));
  FitHeight(hwnd, c);
}

void FontChanged(HWND hwnd, Combo& c, HFONT font, bool redraw) {
  c.font = font;
  if (!OwnerDrawn(hwnd)) {
    c.fieldItemHeight = c.listItemHeight = FontHeight(font);
    FitHeight(hwnd, c);
  }
  if (redraw) Redraw(hwnd);
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Combo* c = combos.Get(hwnd);
  if (message == WM_NCCREATE) c = combos.Create(hwnd);
  if (!c) return DefWindowProc(hwnd, message, wParam, lParam);
  if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT)
    return ComboMessage(hwnd, *c, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      if (c->drop) DestroyWindow(c->drop);
      combos.Erase(hwnd);
      break;
    case WM_CREATE: Created(hwnd, *c, *reinterpret_cast<CREATESTRUCT*>(lParam)); return 0;
    case WM_PAINT: Paint(hwnd, *c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE:
      // While the list is down Enter and Escape are the list's, not the dialog's.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->drop ? DLGC_WANTMESSAGE : 0);
    case WM_SETFONT: FontChanged(hwnd, *c, HFONT(wParam), lParam != 0); return 0;
    case WM_GETFONT: return c->font;
    case WM_GETTEXT: {
      char* out = reinterpret_cast<char*>(lParam);
      if (!out || wParam == 0) return 0;
      std::string s = c->items.Valid(c->cursel) ? c->items[c->cursel].text : "";
      size_t n = std::min<size_t>(wParam - 1, s.size());
      std::copy_n(s.begin(), n, out);
      out[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return c->items.Valid(c->cursel) ? LRESULT(c->items[c->cursel].text.size()) : 0;
    case WM_SETTEXT: return CB_ERR;
    case WM_ENABLE:
      if (!wParam) Close(hwnd, *c, false);
      Redraw(hwnd);
      return 0;
    case WM_SETFOCUS:
      Redraw(hwnd);
      NoteFocus(hwnd);
      Notify(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Close(hwnd, *c, false);
      if (!IsWindow(hwnd)) return 0;
      Redraw(hwnd);
      Notify(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd) || GetFocus() != hwnd) return 0;
      if (c->drop)
        Close(hwnd, *c, true);
      else
        Drop(hwnd, *c, true);
      return 0;
    case WM_KEYDOWN: return KeyDown(hwnd, *c, wParam);
    case WM_SYSKEYDOWN: return SysKeyDown(hwnd, *c, wParam, lParam);
    case WM_CHAR: return Char(hwnd, *c, wParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

Combo* Find(HWND combo) { return combos.Get(combo); }

void DrawItem(HWND combo, Combo& c, HDC hdc, int index, const RECT& rect, bool selected,
              bool field) {
  if (!c.items.Valid(index)) return;
  bool enabled = IsWindowEnabled(combo);
  if (OwnerDrawn(combo)) {
    UINT state = (selected ? ODS_SELECTED | ODS_FOCUS : 0) | (field ? ODS_COMBOBOXEDIT : 0) |
                 (enabled ? 0 : ODS_DISABLED);
    DrawOwnerItem(combo, ODT_COMBOBOX, hdc,
                  {UINT(index), ODA_DRAWENTIRE, state, rect, c.items[index].data});
    return;
  }
  if (selected) FillRect(hdc, &rect, SysBrush(COLOR_HIGHLIGHT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                : selected ? COLOR_HIGHLIGHTTEXT
                                           : COLOR_WINDOWTEXT));
  const std::string& s = c.items[index].text;
  RECT text = rect;
  text.left += 2;
  DrawText(hdc, s.c_str(), int(s.size()), &text,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (selected && field) DrawFocusRect(hdc, &rect);
}

void ChooseFromList(HWND combo, int index) {
  Combo* c = Find(combo);
  if (!c || !c->drop) return;
  bool changed = c->items.Valid(index) && index != c->cursel;
  if (changed) Select(combo, *c, index);
  Close(combo, *c, true);
  if (changed && IsWindow(combo)) Notify(combo, CBN_SELCHANGE);
}

void CloseFromList(HWND combo, bool keep) {
  if (Combo* c = Find(combo)) Close(combo, *c, keep);
}

WNDPROC WndProc() { return ComboProc; }

}  // namespace win16::user::controls::combo

namespace win16::user::controls {
WNDPROC ComboBoxWndProc() { return combo::WndProc(); }
}  // namespace win16::user::controls
