// The help window: one top-level "MS_WINHELP" window that shows a help file, reused for each
// request, as the help program kept one main window.
#pragma once
#include <string>

#include "win16/user.h"

namespace win16::help {

constexpr const char* kHelpClass = "MS_WINHELP";

// Shows `text` (a help document) in the help window with `title`, creating the window when
// there is none. Returns the window, 0 when it cannot be made.
HWND ShowHelp(const std::string& title, const std::string& text);
// Closes the help window if there is one.
void CloseHelp();
HWND HelpWindow();

struct Layout;
// What the help window shows now, as laid out for its width.
const Layout& ShownLayout();

}  // namespace win16::help
