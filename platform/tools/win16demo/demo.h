// win16demo's commands, each run to its end before the next one.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace demo {

// Runs the commands in order; false (with a line on stderr) at the first unknown one.
bool RunCommands(HINSTANCE instance, const std::vector<std::string>& args);

}  // namespace demo
