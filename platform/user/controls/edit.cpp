// A single-line "Edit": typing, backspace and delete, the caret keys, a selection set by
// EM_SETSEL that typing replaces, a length limit and EN_CHANGE to the parent.
#include <algorithm>

#include "user/controls/control_util.h"
#include "user/controls/procs.h"

namespace win16::user::controls {
namespace {

struct Edit {
  std::string text;
  HFONT font = 0;
  size_t caret = 0, anchor = 0;  // the selection runs between them
  size_t limit = 30000;
};

StateMap<Edit> edits;

size_t SelStart(const Edit& e) { return std::min(e.caret, e.anchor); }
size_t SelEnd(const Edit& e) { return std::max(e.caret, e.anchor); }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void Replace(HWND hwnd, Edit& e, const std::string& with) {
  size_t start = SelStart(e), end = SelEnd(e);
  std::string insert = with.substr(0, e.limit - std::min(e.limit, e.text.size() - (end - start)));
  if (start == end && insert.empty()) return;
  e.text.replace(start, end - start, insert);
  e.caret = e.anchor = start + insert.size();
  DefWindowProc(hwnd, WM_SETTEXT, 0, LPARAM(e.text.c_str()));
  Redraw(hwnd);
  Notify(hwnd, EN_CHANGE);
}

int TextWidth(HDC hdc, const std::string& s, size_t count) {
  return count ? LOWORD(GetTextExtent(hdc, s.c_str(), int(count))) : 0;
}

void Paint(HWND hwnd, Edit& e) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  HGDIOBJ oldFont = UseFont(hdc, e.font);
  FillRect(hdc, &rc, CtlColor(hwnd, hdc, CTLCOLOR_EDIT));
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(hdc, TRANSPARENT);
  // Scroll so that the caret stays inside the box.
  int caretX = TextWidth(hdc, e.text, e.caret);
  int shift = std::max(0, caretX - (rc.right - 4));
  int x = 2 - shift;
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  int y = std::max(0, (rc.bottom - tm.tmHeight) / 2);
  TextOut(hdc, x, y, e.text.c_str(), int(e.text.size()));
  bool focused = HasFocus(hwnd);
  if (focused && SelStart(e) != SelEnd(e)) {
    RECT sel{x + TextWidth(hdc, e.text, SelStart(e)), y, x + TextWidth(hdc, e.text, SelEnd(e)),
             y + tm.tmHeight};
    InvertRect(hdc, &sel);
  }
  if (focused) {
    RECT caret{x + caretX, y, x + caretX + 1, y + tm.tmHeight};
    InvertRect(hdc, &caret);
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

void MoveCaret(HWND hwnd, Edit& e, size_t to) {
  e.caret = e.anchor = std::min(to, e.text.size());
  Redraw(hwnd);
}

LRESULT KeyDown(HWND hwnd, Edit& e, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  size_t to = e.caret;
  switch (vk) {
    case VK_LEFT: to = e.caret ? e.caret - 1 : 0; break;
    case VK_RIGHT: to = e.caret + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = e.text.size(); break;
    case VK_DELETE:
      if (SelStart(e) == SelEnd(e) && e.caret < e.text.size()) e.anchor = e.caret + 1;
      Replace(hwnd, e, "");
      return 0;
    default: return 0;
  }
  if (shift) {
    e.caret = std::min(to, e.text.size());
    Redraw(hwnd);
  } else {
    MoveCaret(hwnd, e, to);
  }
  return 0;
}

LRESULT Char(HWND hwnd, Edit& e, WPARAM ch) {
  if (ch == VK_BACK) {
    if (SelStart(e) == SelEnd(e) && e.caret > 0) e.anchor = e.caret - 1;
    Replace(hwnd, e, "");
  } else if (ch >= ' ') {
    Replace(hwnd, e, std::string(1, char(ch)));
  }
  return 0;
}

LRESULT SetText(HWND hwnd, Edit& e, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  e.text = text ? text : "";
  if (e.text.size() > e.limit) e.text.resize(e.limit);
  e.caret = e.anchor = 0;
  DefWindowProc(hwnd, WM_SETTEXT, 0, LPARAM(e.text.c_str()));
  Redraw(hwnd);
  return TRUE;
}

LRESULT GetText(Edit& e, WPARAM size, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer || size == 0) return 0;
  size_t n = std::min<size_t>(size - 1, e.text.size());
  std::copy_n(e.text.begin(), n, buffer);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Edit* e = edits.Get(hwnd);
  if (message == WM_NCCREATE) e = edits.Create(hwnd);
  if (!e) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: edits.Erase(hwnd); break;
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e->text = cs->lpszName;
      return 0;
    }
    case WM_PAINT: Paint(hwnd, *e); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
      e->font = HFONT(wParam);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return e->font;
    case WM_SETTEXT: return SetText(hwnd, *e, lParam);
    case WM_GETTEXT: return GetText(*e, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(e->text.size());
    case WM_SETFOCUS:
      Redraw(hwnd);
      NoteFocus(hwnd);
      return 0;
    case WM_KILLFOCUS: Redraw(hwnd); return 0;
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      MoveCaret(hwnd, *e, e->text.size());
      return 0;
    case WM_KEYDOWN: return KeyDown(hwnd, *e, wParam);
    case WM_CHAR: return Char(hwnd, *e, wParam);
    case EM_SETSEL: {
      // Win16 packs the start and end into lParam; an end of -1 means the end of the text.
      int start = int16_t(LOWORD(lParam)), end = int16_t(HIWORD(lParam));
      size_t n = e->text.size();
      e->anchor = start < 0 ? n : std::min<size_t>(size_t(start), n);
      e->caret = end < 0 ? n : std::min<size_t>(size_t(end), n);
      Redraw(hwnd);
      return TRUE;
    }
    case EM_LIMITTEXT: e->limit = wParam ? wParam : 30000; return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDPROC EditWndProc() { return EditProc; }

}  // namespace win16::user::controls
