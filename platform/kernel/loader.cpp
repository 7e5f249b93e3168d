#include "kernel/loader.h"

#include <cstdio>
#include <string>

#include "drivers/host.h"
#include "kernel/library.h"
#include "kernel/modules.h"
#include "station/station.h"
#include "toolhelp/toolhelp.h"

namespace win16 {

namespace {

// An instance of another process: that process names its file. The handle's slot routes the
// call, as a window's would.
std::string ModuleFileNameElsewhere(HINSTANCE instance, bool* known) {
  std::string path;
  int32_t length =
      station::Call(instance, station::Op::GetModuleFileName, instance, 0, 0, &path, known);
  *known = *known && length > 0;
  return path;
}

}  // namespace

int RunProgram(const WIN16MODULEINFO* program, int argc, char** argv) {
  std::string name = argc > 0 && argv[0] ? argv[0] : "program";
  name = name.substr(name.rfind('/') + 1);
  kernel::Launch launch = kernel::ParseLaunch(argc, argv, host::Env("WIN16_SHOW"));
  if (launch.help || !launch.error.empty()) {
    if (!launch.error.empty()) fprintf(stderr, "%s: %s\n", name.c_str(), launch.error.c_str());
    fputs(kernel::LaunchUsage(name).c_str(), launch.help ? stdout : stderr);
    return launch.help ? 0 : 2;
  }
  if (!launch.warning.empty()) fprintf(stderr, "%s: %s\n", name.c_str(), launch.warning.c_str());
  // The station gives this process its handle slot: before any handle is made.
  if (station::Start()) SetForeignModuleFileNameResolver(ModuleFileNameElsewhere);
  toolhelp::WatchOwnFaults();
  int result =
      kernel::RunModule(program, host::ExecutablePath(), name, launch.cmdLine, launch.show);
  toolhelp::StopWatchingOwnFaults();
  station::Stop();
  return result;
}

}  // namespace win16
