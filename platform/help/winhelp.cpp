// WinHelp: shows a help file in the help window, or closes it. The window handle only names the
// asking program, so it is not checked: HELP_QUIT comes at exit, after that window is gone.
#include <string>

#include "help/helpwindow.h"
#include "kernel/dirs.h"
#include "kernel/files.h"
#include "kernel/trace.h"
#include "win16/winhelp.h"

namespace {

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Found like any file; Linux names are case-sensitive, so the upper- and lower-case spellings
// are tried too.
std::string FindHelpFile(const std::string& name) {
  std::string upper = name, lower = name;
  size_t from = name.find_last_of('/') + 1;  // npos + 1 == 0
  for (size_t i = from; i < name.size(); ++i) {
    upper[i] = char(toupper(static_cast<unsigned char>(name[i])));
    lower[i] = char(tolower(static_cast<unsigned char>(name[i])));
  }
  for (const std::string& candidate : {name, upper, lower}) {
    std::string path = win16::kernel::SearchFile(candidate);
    if (!path.empty()) return path;
  }
  return {};
}

bool ReadText(const std::string& path, std::string* text) {
  constexpr size_t kMaxHelpFile = 16u << 20;
  return win16::kernel::ReadRegularFile(path, kMaxHelpFile, text) ==
         win16::kernel::ReadResult::Done;
}

}  // namespace

BOOL WINAPI WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
  WIN16_TRACE(Relay, "WinHelp(%04x, %s, %04x, %lx)", unsigned(hwnd), helpFile ? helpFile : "(null)",
              command, static_cast<unsigned long>(data));
  switch (command) {
    case HELP_QUIT: win16::help::CloseHelp(); return TRUE;
    case HELP_INDEX:  // also HELP_CONTENTS
    case HELP_CONTEXT:
    case HELP_KEY:
    case HELP_HELPONHELP: break;
    default: return FALSE;
  }
  if (command == HELP_HELPONHELP) helpFile = "WINHELP.HLP";  // help on the help engine itself
  if (!helpFile || !*helpFile) return FALSE;
  // A plain-text help file has no context numbers or keywords: every request opens it at the top.
  std::string name = BaseName(helpFile);
  std::string title = WithoutExtension(name) + " - Help";
  std::string path = FindHelpFile(helpFile);
  WIN16_TRACE(Relay, "WinHelp: %s -> %s", helpFile, path.empty() ? "not found" : path.c_str());
  std::string text;
  if (path.empty() || !ReadText(path, &text)) text = "Cannot find the " + name + " file.";
  return win16::help::ShowHelp(title, text) ? TRUE : FALSE;
}
