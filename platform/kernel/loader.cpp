#include "kernel/loader.h"

#include <cstdio>
#include <string>

#include "drivers/host.h"
#include "kernel/library.h"
#include "kernel/modules.h"
#include "station/station.h"

namespace win16 {

namespace {

// An instance of another process: that process names its file. The handle's slot routes the
// call, as a window's would.
std::string ModuleFileNameElsewhere(HINSTANCE instance, bool* known) {
  std::string path;
  int32_t length = station::Call(instance, station::Op::GetModuleFileName, instance, 0, 0, &path,
                                 known);
  *known = *known && length > 0;
  return path;
}

}  // namespace

int RunProgram(const WIN16MODULEINFO* program, int argc, char** argv) {
  // The station gives this process its handle slot: before any handle is made.
  if (station::Start()) SetForeignModuleFileNameResolver(ModuleFileNameElsewhere);
  std::string name = argc > 0 && argv[0] ? argv[0] : "program";
  name = name.substr(name.rfind('/') + 1);
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) cmdLine += (i > 1 ? " " : "") + std::string(argv[i]);
  bool valid;
  int show = kernel::ShowCommandOf(host::Env("WIN16_SHOW"), &valid);
  if (!valid)
    fprintf(stderr, "%s: WIN16_SHOW names no show command; showing normally\n", name.c_str());
  int result = kernel::RunModule(program, host::ExecutablePath(), name, cmdLine, show);
  station::Stop();
  return result;
}

}  // namespace win16
