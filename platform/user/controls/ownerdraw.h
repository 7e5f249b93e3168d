// Owner-drawn items of list boxes and combo boxes: the control asks its owner (the parent) for
// the height of its items once, and has the owner draw each item with WM_DRAWITEM.
#pragma once
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::controls {

// LBS_OWNERDRAWFIXED / LBS_OWNERDRAWVARIABLE; combo boxes use the same bits.
inline bool IsOwnerDrawn(LONG style) {
  return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// WM_MEASUREITEM to `ctl`'s parent for item `itemID` of a control of `type` (ODT_LISTBOX,
// ODT_COMBOBOX); the height the parent answers, or `fallback` when it leaves it at 0.
int MeasureOwnerItem(HWND ctl, UINT type, UINT itemID, DWORD data, int fallback);

struct OwnerItem {
  UINT itemID;  // (UINT)-1: no item, only the focus to draw
  UINT action;  // ODA_
  UINT state;   // ODS_
  RECT rect;    // in the coordinates of `hdc`
  DWORD data;
};
// WM_DRAWITEM to `ctl`'s parent; `hdc` may belong to another window (a dropped combo list).
void DrawOwnerItem(HWND ctl, UINT type, HDC hdc, const OwnerItem& item);

}  // namespace win16::user::controls
