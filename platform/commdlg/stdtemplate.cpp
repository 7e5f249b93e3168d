// The standard open-file template: the file name and its list at the left, the directories
// and drives in the middle, the buttons and the read-only box at the right.
#include "commdlg/filedlg.h"

namespace win16::commdlg {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

user::dialog::ItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x,
                                int y, int cx, int cy) {
  user::dialog::ItemTemplate item;
  item.className = cls;
  item.text = text;
  item.id = id;
  item.style = kChild | style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

}  // namespace

user::dialog::DialogTemplate StandardTemplate() {
  user::dialog::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 6;
  t.y = 18;
  t.cx = 280;
  t.cy = 134;
  t.caption = "Open";
  t.pointSize = 8;
  t.face = "MS Sans Serif";
  const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_DISABLENOSCROLL;
  const DWORD combo = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
  t.items = {
      Item("Static", "File &Name:", stc3, SS_LEFT, 6, 6, 76, 9),
      Item("Edit", "", edt1, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 6, 16, 90, 12),
      Item("ListBox", "", lst1, list | LBS_SORT, 6, 32, 90, 68),
      Item("Static", "&Directories:", -1, SS_LEFT, 110, 6, 92, 9),
      Item("Static", "", stc1, SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9),
      Item("ListBox", "", lst2,
           list | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 110, 32,
           92, 68),
      Item("Static", "List Files of &Type:", stc2, SS_LEFT, 6, 104, 90, 9),
      Item("ComboBox", "", cmb1, combo, 6, 114, 90, 36),
      Item("Static", "Dri&ves:", -1, SS_LEFT, 110, 104, 92, 9),
      Item("ComboBox", "", cmb2, combo | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 110, 114,
           92, 68),
      Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 208, 6, 50, 14),
      Item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 208, 24, 50, 14),
      Item("Button", "&Help", pshHelp, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 208, 46, 50, 14),
      Item("Button", "&Read Only", chx1, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 208, 68, 50, 12),
  };
  return t;
}

}  // namespace win16::commdlg
