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

}  // namespace win16::kernel
