#pragma once
#include "win16/user.h"

namespace win16::user::controls {
WNDPROC ButtonWndProc();
WNDPROC StaticWndProc();
WNDPROC ListBoxWndProc();
WNDPROC EditWndProc();
WNDPROC ComboBoxWndProc();
}  // namespace win16::user::controls
