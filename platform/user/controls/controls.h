// The system control classes ("Button", "Static", "ListBox", "Edit") and the dialog class,
// registered once by USER before the first window is created.
#pragma once
#include "win16/wintypes.h"

namespace win16::user {
void RegisterSystemClasses();

// The colours a control gets when its parent leaves WM_CTLCOLOR to the default: sets the
// text and background colours in `hdc` and returns the brush (DefWindowProc may use it).
HBRUSH DefaultCtlColor(HDC hdc, int type);
}  // namespace win16::user
