#include "kernel/loader.h"

#include <cstdio>
#include <string>

#include "drivers/host.h"
#include "kernel/library.h"
#include "station/station.h"

namespace win16 {

int RunProgram(const WIN16MODULEINFO* program, int argc, char** argv) {
  // The station gives this process its handle slot: before any handle is made.
  station::Start();
  std::string name = argc > 0 && argv[0] ? argv[0] : "program";
  name = name.substr(name.rfind('/') + 1);
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) cmdLine += (i > 1 ? " " : "") + std::string(argv[i]);
  bool valid;
  int show = kernel::ShowCommandOf(host::Env("WIN16_SHOW"), &valid);
  if (!valid) fprintf(stderr, "%s: WIN16_SHOW names no show command; showing normally\n", name.c_str());
  int result = kernel::RunModule(program, host::ExecutablePath(), name, cmdLine, show);
  station::Stop();
  return result;
}

}  // namespace win16
