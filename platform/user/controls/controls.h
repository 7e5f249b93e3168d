// The system control classes ("Button", "Static", "ListBox", "Edit", "ScrollBar") and the
// dialog class, registered once by USER before the first window is created.
#pragma once

namespace win16::user {
void RegisterSystemClasses();
}
