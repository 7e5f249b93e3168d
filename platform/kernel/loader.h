// The program loader: runs a program module the way Windows' loader would.
#pragma once
#include "win16/module.h"

namespace win16 {

// Starts the platform (drivers, window station), registers the program's module and
// instance, loads the libraries it imports (lib<name>.so beside the program), binds the
// imports by ordinal, runs each library's LibMain, then WinMain with the show command of the
// launch (kernel::ParseLaunch). Returns the exit code. A program whose imports cannot be bound
// does not start: a line on stderr and exit code 1. A bad launcher option: the usage on stderr
// and exit code 2; --help: the usage on stdout and exit code 0.
int RunProgram(const WIN16MODULEINFO* program, int argc, char** argv);

}  // namespace win16
