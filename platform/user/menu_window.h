// The state of the popup menu being shown, shared by its window procedure and its loop.
#pragma once
#include "user/frame_layout.h"
#include "user/menu.h"

namespace win16::user::menu {

struct OpenMenu {
  HMENU menu = 0;
  HWND window = 0;
  HWND owner = 0;
  int selected = -1;
  std::vector<ItemBox> boxes;
};

extern const char* const kMenuClass;
bool RegisterMenuClass();
// The menus the popup windows paint: a menu and the submenus opened from it.
void PushOpenMenu(OpenMenu* open);
void PopOpenMenu(OpenMenu* open);
// The item under a screen point, or -1.
int ItemAt(const OpenMenu& open, POINT screen);
// The character after a single '&' in the label, or 0.
char Mnemonic(const std::string& text);

}  // namespace win16::user::menu
