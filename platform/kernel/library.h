// Loading libraries and starting a program module, below RunProgram.
#pragma once
#include <string>

#include "win16/module.h"

namespace win16::kernel {

// LoadLibrary with the reason for a failure in *error. Returns the instance, or a Windows error
// code below 32 (2: no such file, 11: not a library of this platform).
HINSTANCE LoadLibraryModule(const std::string& name, std::string* error);

// Registers `program` as the module of `exePath`, binds its imports (loading the libraries and
// running their LibMain), runs WinMain and frees the libraries. When an import cannot be bound
// it prints "<programName>: cannot load <module>: <reason>" on stderr and returns 1 without
// running WinMain.
int RunModule(const WIN16MODULEINFO* program, const std::string& exePath,
              const std::string& programName, const std::string& cmdLine, int showCommand);

// The show command named by WIN16_SHOW's text: a number or a name (SW_HIDE ... SW_RESTORE, with
// or without "SW_", any case). SW_SHOWNORMAL when `text` is NULL or names nothing.
int ShowCommandOf(const char* text, bool* valid);

// How a program was launched. The launcher's options come first and are the platform's, as
// a Program Manager item's "Run Minimized" was: --minimized (SW_SHOWMINNOACTIVE),
// --maximized (SW_SHOWMAXIMIZED), --show=COMMAND (a number or name as WIN16_SHOW takes) and
// --help. They win over WIN16_SHOW. The first other argument, or whatever follows "--", starts
// the program's own command line, which is passed on unchanged.
struct Launch {
  int show = 1;         // SW_SHOWNORMAL
  std::string cmdLine;  // the program's arguments, joined by spaces
  bool help = false;    // --help: print the usage and run nothing
  std::string error;    // a bad option: run nothing
  std::string warning;  // WIN16_SHOW names nothing; the start goes on
};
Launch ParseLaunch(int argc, const char* const* argv, const char* envShow);

// The usage text of the launcher options for program `name`.
std::string LaunchUsage(const std::string& name);

}  // namespace win16::kernel
