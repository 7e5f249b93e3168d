// MessageBox: a modal dialog built in memory in the Windows 3.1 layout: the icon at the
// left, the wrapped text beside it, a centred row of buttons below.
#include <algorithm>
#include <string>
#include <vector>

#include "user/controls/control_util.h"
#include "user/dialog/dialog.h"

using namespace win16::user;
using namespace win16::user::dialog;

namespace {

struct ButtonDef {
  int id;
  const char* text;
};

std::vector<ButtonDef> ButtonsOf(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
  }
  return {{IDOK, "OK"}};
}

const char* IconOf(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return "#32513";
    case MB_ICONQUESTION: return "#32514";
    case MB_ICONEXCLAMATION: return "#32515";
    case MB_ICONASTERISK: return "#32516";
  }
  return nullptr;
}

constexpr int kIconId = 20, kTextId = 0xFFFF;

BOOL CALLBACK MessageBoxProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  int id = wParam;
  if (GetDlgItem(dlg, id)) {
    EndDialog(dlg, id);
  } else if (id == IDCANCEL && GetDlgItem(dlg, IDOK) && !GetDlgItem(dlg, IDNO) &&
             !GetDlgItem(dlg, IDRETRY)) {
    EndDialog(dlg, IDOK);  // Esc closes a box that has only OK
  }
  return TRUE;
}

SIZE MeasureText(HFONT font, const char* text, int maxWidth) {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = controls::UseFont(hdc, font);
  RECT r{0, 0, maxWidth, 0};
  DrawText(hdc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

DialogTemplate Layout(const char* text, const char* caption, UINT type) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.caption = caption;
  t.pointSize = 8;
  t.face = "MS Sans Serif";
  t.inPixels = true;
  HFONT font = CreateTemplateFont(t);
  BaseUnits u = font ? UnitsOfFont(font) : SystemUnits();
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  SIZE textSize = MeasureText(font, text, std::min(screenW * 5 / 8, 480));
  if (font) DeleteObject(font);

  const int margin = 12, gap = 8;
  const char* icon = IconOf(type);
  int textX = icon ? margin + 4 + 32 + 12 : margin + 8;
  int contentH = std::max<int>(textSize.cy, icon ? 32 : 0);
  if (icon) {
    ItemTemplate item{WS_CHILD | WS_VISIBLE | SS_ICON,
                      0,
                      margin + 4,
                      margin,
                      32,
                      32,
                      kIconId,
                      "Static",
                      icon,
                      {}};
    t.items.push_back(item);
  }
  int textY = margin + (contentH - textSize.cy) / 2;
  t.items.push_back(ItemTemplate{WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX,
                                 0,
                                 textX,
                                 textY,
                                 textSize.cx + 1,
                                 textSize.cy,
                                 kTextId,
                                 "Static",
                                 text,
                                 {}});

  std::vector<ButtonDef> buttons = ButtonsOf(type);
  int def = std::min<int>((type >> 8) & 0x0F, int(buttons.size()) - 1);
  int bw = u.x * 10 + 8, bh = u.y * 14 / 8 + 2;
  int rowW = int(buttons.size()) * bw + (int(buttons.size()) - 1) * gap;
  int clientW = std::max(textX + int(textSize.cx) + margin, rowW + 2 * margin);
  int rowY = margin + contentH + 14;
  int x = (clientW - rowW) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                  (int(i) == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
    t.items.push_back(
        ItemTemplate{style, 0, x, rowY, bw, bh, buttons[i].id, "Button", buttons[i].text, {}});
    x += bw + gap;
  }
  t.cx = clientW;
  t.cy = rowY + bh + margin;
  t.x = (screenW - t.cx) / 2;
  t.y = (screenH - t.cy) / 2;
  return t;
}

}  // namespace

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (owner && !IsWindow(owner)) owner = 0;
  DialogTemplate t = Layout(text ? text : "", caption ? caption : "Error", type);
  HWND top = ModalOwner(owner);
  HINSTANCE instance = top ? GetWindowWord(top, GWW_HINSTANCE) : 0;
  HWND dlg = Create(instance, t, top, MessageBoxProc, 0, true);
  if (!dlg) return 0;
  // The default button takes the focus whatever WM_INITDIALOG did.
  for (const ItemTemplate& item : t.items)
    if ((item.style & 0x0F) == BS_DEFPUSHBUTTON && item.className == "Button")
      SetDlgFocus(dlg, GetDlgItem(dlg, item.id));
  MessageBeep(type & 0xF0);
  int result = RunModal(dlg, top);
  return result > 0 ? result : 0;
}
