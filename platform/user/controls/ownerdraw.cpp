#include "user/controls/ownerdraw.h"

namespace win16::user::controls {

int MeasureOwnerItem(HWND ctl, UINT type, UINT itemID, DWORD data, int fallback) {
  HWND parent = GetParent(ctl);
  if (!parent) return fallback;
  MEASUREITEMSTRUCT mis{type, UINT(GetDlgCtrlID(ctl)), itemID, 0, UINT(fallback), data};
  SendMessage(parent, WM_MEASUREITEM, WPARAM(mis.CtlID), LPARAM(&mis));
  return mis.itemHeight > 0 ? int(mis.itemHeight) : fallback;
}

void DrawOwnerItem(HWND ctl, UINT type, HDC hdc, const OwnerItem& item) {
  HWND parent = GetParent(ctl);
  if (!parent) return;
  DRAWITEMSTRUCT dis{
      type,     UINT(GetDlgCtrlID(ctl)), item.itemID, item.action, item.state, ctl, hdc, item.rect,
      item.data};
  // The owner draws with the DC as it finds it: keep its state from leaking into ours.
  int saved = SaveDC(hdc);
  SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), LPARAM(&dis));
  RestoreDC(hdc, saved);
}

}  // namespace win16::user::controls
