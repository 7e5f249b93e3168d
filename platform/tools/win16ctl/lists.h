// win16ctl's commands on list boxes and combo boxes: items, select, dblclick. Their window may
// be PARENT:ID, the control of that id inside PARENT.
#pragma once
#include <string>
#include <vector>

namespace win16ctl {

bool IsListCommand(const std::string& name);
// Runs it; returns win16ctl's exit code (0 done, 1 not found, 2 usage).
int ListCommand(const std::string& name, const std::vector<std::string>& args);
extern const char* const kListUsage[];  // one usage line per command, then nullptr

}  // namespace win16ctl
