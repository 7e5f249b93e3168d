#include "station/comboitems.h"

#include "kernel/nocase.h"
#include "user/controls/combo.h"
#include "user/inject.h"

namespace win16::station {

bool IsComboBox(HWND hwnd) {
  char name[32] = {};
  GetClassName(hwnd, name, sizeof name);
  return win16::CompareNoCase(name, "ComboBox") == 0;
}

void ComboBoxItems(HWND combo, std::vector<std::string>* items, int* selected) {
  items->clear();
  int count = int(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    int length = int(SendMessage(combo, CB_GETLBTEXTLEN, WPARAM(i), 0));
    std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
    if (length > 0) SendMessage(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text.data()));
    text.resize(size_t(length > 0 ? length : 0));
    items->push_back(std::move(text));
  }
  *selected = int(SendMessage(combo, CB_GETCURSEL, 0, 0));
}

bool ChooseComboItem(HWND combo, int index) {
  if (!IsWindowEnabled(combo) || index < 0 || index >= int(SendMessage(combo, CB_GETCOUNT, 0, 0)))
    return false;
  // The list drops as the click on the combo box would drop it; that click is given at once
  // so that the item's place in the dropped list is known.
  HWND top = combo;
  while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  BringWindowToTop(top);
  SetActiveWindow(top);
  SetFocus(combo);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RECT item;
  if (!user::controls::combo::DroppedItemRect(combo, index, &item)) return false;
  user::InjectClicks((item.left + item.right) / 2, (item.top + item.bottom) / 2, 1);
  return true;
}

}  // namespace win16::station
