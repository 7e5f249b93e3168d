// Automation of combo boxes (win16ctl items, select, dblclick), served in the process that
// owns the combo box.
#pragma once
#include <string>
#include <vector>

#include "win16/user.h"

namespace win16::station {

bool IsComboBox(HWND hwnd);
// Its items and the selected one (-1: none).
void ComboBoxItems(HWND combo, std::vector<std::string>* items, int* selected);
// What a user does to choose item `index`: a click drops the list, a click on the item
// chooses it. The clicks are queued input, handled by the program's loop like real ones.
// False when there is no such item or the combo box is disabled.
bool ChooseComboItem(HWND combo, int index);

}  // namespace win16::station
