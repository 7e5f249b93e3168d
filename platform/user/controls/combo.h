// The "ComboBox" class, drop-down list style: a selection field with a button, and a list
// that drops below it in a popup window of its own ("ComboLBox"). The items live in the combo
// box; the dropped list only shows them. The keyboard focus stays on the combo box while the
// list is down; the list holds the mouse capture.
#pragma once
#include "user/controls/listbox_items.h"
#include "win16/user.h"

namespace win16::user::controls::combo {

struct Combo {
  ListItems items;
  HFONT font = 0;
  int cursel = -1;
  int fieldItemHeight = 13;  // the selection field's item, border and padding not counted
  int listItemHeight = 13;
  int listHeight = 0;    // the dropped list's height from the creation size
  bool pressed = false;  // the button is drawn pushed in while the list is down

  // While the list is down:
  HWND drop = 0;
  int hot = -1;             // the highlighted item of the list
  int top = 0;              // its first visible item
  int selAtDrop = -1;       // the selection Escape puts back
  bool buttonHeld = false;  // the press that dropped the list is not released yet
};

Combo* Find(HWND combo);

// The dropped list: created under the combo box (above it when the screen ends), with the
// capture; destroyed by Close.
HWND CreateDropList(HWND combo, Combo& c);
// Scrolls the list so that item `index` is visible.
void RevealInList(Combo& c, int index);
// Paints one item of the field or of the list in `hdc`.
void DrawItem(HWND combo, Combo& c, HDC hdc, int index, const RECT& rect, bool selected,
              bool field);

// For automation: the screen rectangle of item `index` in the dropped list, scrolled into view
// first (nothing is selected by it); false when the list is not down or there is no such item.
bool DroppedItemRect(HWND combo, int index, RECT* screen);

// What the dropped list reports to its combo box.
void ChooseFromList(HWND combo, int index);  // a click on an item
void CloseFromList(HWND combo, bool keep);   // a click elsewhere: keep = on the combo box itself

}  // namespace win16::user::controls::combo
