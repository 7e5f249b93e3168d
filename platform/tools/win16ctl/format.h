// The lines win16ctl prints, one per window, meant to be read by people and by scripts.
#pragma once
#include <string>

#include "station/station.h"

namespace win16ctl {

// Text in double quotes, with quotes, backslashes and control characters escaped.
std::string Quote(const std::string& text);
// 0x0801 Class "Title" PID visible|hidden [iconic] [maximized]
std::string TopLevelLine(const win16::station::WindowInfo& w);
// 0x0803 ID Class "Text" visible|hidden [disabled] [checked] [focused]
std::string ChildLine(const win16::station::WindowInfo& w);

}  // namespace win16ctl
