// System colours as brushes.
#pragma once
#include "win16/wintypes.h"

namespace win16::user {

// A solid brush of system colour `index` (COLOR_x), shared by all processes and never freed;
// 0 for an unknown index. Class backgrounds given as COLOR_x + 1 resolve through this.
HBRUSH SysColorBrush(int index);

}  // namespace win16::user
