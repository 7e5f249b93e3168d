// Start-up code linked into every program: the platform loads the program's module, binds its
// imports, runs the libraries' LibMain and then WinMain.
#include "kernel/loader.h"
#include "win16/module.h"

extern "C" const WIN16MODULEINFO win16_program_info;

int main(int argc, char** argv) { return win16::RunProgram(&win16_program_info, argc, argv); }
