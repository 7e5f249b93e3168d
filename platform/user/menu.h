// Menus: the HMENU table, the system menu and the popup menu window with its modal loop.
#pragma once
#include <string>
#include <vector>

#include "win16/user.h"

namespace win16::user::menu {

struct Item {
  UINT flags = 0;    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  UINT id = 0;       // the command id; for MF_POPUP the submenu's handle
  std::string text;  // may hold '&' before the mnemonic and '\t' before the accelerator
};

struct Menu {
  std::vector<Item> items;
  bool popup = false;
};

Menu* Find(HMENU menu);

// The index of the item `item` names (by command or, with MF_BYPOSITION, by position); -1.
int IndexOf(const Menu& m, UINT item, UINT flags);

// The outcome of running a popup menu.
struct Choice {
  bool chosen = false;
  UINT id = 0;
  bool cancelledByClick = false;  // a button press outside the menu ended it
  bool back = false;              // a submenu closed by Left: its parent stays open
  POINT clickAt{};                // ... there, on the screen
  DWORD clickTime = 0;
};

// Shows `menu` with its top-left corner at (x, y) on the screen (kept on the screen) and runs
// the modal loop until an item is chosen or the menu is cancelled. `owner` receives nothing
// here; the caller sends the command.
// A submenu (`submenu`) goes back to its parent on Left or Esc; `selectFirst` highlights its
// first item, as when it is opened from the keyboard.
Choice Run(HMENU menu, int x, int y, HWND owner, bool rightButton, bool submenu = false,
           bool selectFirst = false);

// Layout of a popup menu's items, in client coordinates of the menu window.
struct ItemBox {
  RECT rect{};
  int textWidth = 0;  // the label before '\t'
};
std::vector<ItemBox> LayoutItems(HDC dc, const Menu& m, SIZE* total);
std::vector<ItemBox> Measure(const Menu& m, HWND owner, SIZE* total);

// The system menu of a window: its standard items, and their states from the window's style.
HMENU MakeSystemMenuFor(HWND hwnd);
void UpdateSystemMenu(HWND hwnd, HMENU menu);
void ForgetSystemMenu(HWND hwnd);

}  // namespace win16::user::menu
