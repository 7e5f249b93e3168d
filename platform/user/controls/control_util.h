// Shared pieces of the system controls: per-window state, WM_CTLCOLOR, notifications and
// the Windows 3.1 drawing primitives.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::controls {

// A click sent by the dialog manager (mnemonics, radio groups): the button acts as if the
// mouse had pressed and released it.
constexpr UINT kMsgClick = WM_USER + 0x70;

// The state of each window of one control class, made at WM_NCCREATE, freed at WM_NCDESTROY.
template <typename T>
class StateMap {
 public:
  T* Get(HWND hwnd) {
    auto it = map_.find(hwnd);
    return it == map_.end() ? nullptr : it->second.get();
  }
  T* Create(HWND hwnd) { return (map_[hwnd] = std::make_unique<T>()).get(); }
  void Erase(HWND hwnd) { map_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<T>> map_;
};

// Asks the parent for the brush and colours of `type` (CTLCOLOR_BTN...), falling back to the
// default ones when the parent gives none.
HBRUSH CtlColor(HWND ctl, HDC hdc, int type);
HBRUSH SysBrush(int colorIndex);
void FillColor(HDC hdc, int left, int top, int right, int bottom, int colorIndex);
// WM_COMMAND to the parent: wParam the id, lParam MAKELONG(hwnd, code).
void Notify(HWND ctl, WORD code);
std::string WindowText(HWND hwnd);
// Selects `font` (the system font when 0); returns the former font.
HGDIOBJ UseFont(HDC hdc, HFONT font);
int FontHeight(HFONT font);
bool HasFocus(HWND hwnd);

// Tells the dialog manager that a control got the focus (default button and saved focus).
void NoteFocus(HWND ctl);

}  // namespace win16::user::controls
