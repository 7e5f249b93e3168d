// Starting a program module: bind its imports, then run WinMain.
#include <cstdio>
#include <vector>

#include "kernel/library.h"
#include "kernel/modules.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::kernel {

int ShowCommandOf(const char* text, bool* valid) {
  static const char* const kNames[] = {
      "HIDE", "SHOWNORMAL", "SHOWMINIMIZED",   "SHOWMAXIMIZED", "SHOWNOACTIVATE",
      "SHOW", "MINIMIZE",   "SHOWMINNOACTIVE", "SHOWNA",        "RESTORE"};
  *valid = true;
  if (!text || !*text) return SW_SHOWNORMAL;
  if (text[0] >= '0' && text[0] <= '9') {
    int value = 0;
    const char* p = text;
    while (*p >= '0' && *p <= '9' && value < 1000) value = value * 10 + (*p++ - '0');
    if (*p == '\0' && value <= SW_RESTORE) return value;
  } else {
    std::string name = res::AsciiUpper(text);
    if (name.rfind("SW_", 0) == 0) name.erase(0, 3);
    if (name == "NORMAL") return SW_NORMAL;
    if (name == "MAXIMIZE") return SW_MAXIMIZE;
    for (int i = 0; i <= SW_RESTORE; ++i)
      if (name == kNames[i]) return i;
  }
  *valid = false;
  return SW_SHOWNORMAL;
}

Launch ParseLaunch(int argc, const char* const* argv, const char* envShow) {
  Launch launch;
  bool valid;
  launch.show = ShowCommandOf(envShow, &valid);
  if (!valid) launch.warning = "WIN16_SHOW names no show command; showing normally";
  bool chosen = false;
  int i = 1;
  for (; i < argc && argv[i]; ++i) {
    std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--minimized") {
      launch.show = SW_SHOWMINNOACTIVE;
    } else if (arg == "--maximized") {
      launch.show = SW_SHOWMAXIMIZED;
    } else if (arg.rfind("--show=", 0) == 0) {
      launch.show = ShowCommandOf(arg.c_str() + 7, &valid);
      if (!valid || arg.size() == 7) launch.error = "no such show command: " + arg.substr(7);
    } else if (arg == "--help") {
      launch.help = true;
      continue;
    } else {
      break;
    }
    if (!launch.error.empty()) return launch;
    chosen = true;
  }
  // An option chose the show command: WIN16_SHOW no longer matters.
  if (chosen) launch.warning.clear();
  for (int first = i; i < argc && argv[i]; ++i)
    launch.cmdLine += (i > first ? " " : "") + std::string(argv[i]);
  return launch;
}

std::string LaunchUsage(const std::string& name) {
  return "usage: " + name +
         " [--minimized | --maximized | --show=COMMAND] [--] [ARGUMENT...]\n"
         "  --minimized     start minimized, without activating (SW_SHOWMINNOACTIVE, 7)\n"
         "  --maximized     start maximized (SW_SHOWMAXIMIZED, 3)\n"
         "  --show=COMMAND  start with this show command: a number or a name such as\n"
         "                  SW_SHOWNORMAL; WIN16_SHOW gives it too, an option here wins\n";
}

int RunModule(const WIN16MODULEINFO* program, const std::string& exePath,
              const std::string& programName, const std::string& cmdLine, int showCommand) {
  HINSTANCE instance = program ? RegisterModule(program, exePath.c_str()) : 0;
  if (!instance || !program->winMain) {
    fprintf(stderr, "%s: cannot start: not a program\n", programName.c_str());
    return 1;
  }
  std::vector<HINSTANCE> libraries;
  auto freeLibraries = [&] {
    for (auto it = libraries.rbegin(); it != libraries.rend(); ++it) FreeLibrary(*it);
  };
  for (size_t i = 0; i < program->importCount; ++i) {
    const WIN16IMPORT& import = program->imports[i];
    std::string module = import.module ? import.module : "";
    HINSTANCE library = 0;
    for (HINSTANCE loaded : libraries)
      if (FindModule(loaded)->name == res::AsciiUpper(module)) library = loaded;
    std::string error;
    if (!library) {
      library = LoadLibraryModule(module, &error);
      if (library < 32)
        library = 0;
      else
        libraries.push_back(library);
    }
    FARPROC proc = library ? GetProcAddress(library, MAKEINTRESOURCE(import.ordinal)) : nullptr;
    if (library && !proc) error = "no export with ordinal " + std::to_string(import.ordinal);
    if (!proc || !import.slot) {
      fprintf(stderr, "%s: cannot load %s: %s\n", programName.c_str(), module.c_str(),
              error.empty() ? "no place for the import" : error.c_str());
      freeLibraries();
      UnregisterModule(instance);
      return 1;
    }
    *import.slot = proc;
  }
  std::string line = cmdLine;
  int result = program->winMain(instance, 0, line.data(), showCommand);
  freeLibraries();
  UnregisterModule(instance);
  return result;
}

}  // namespace win16::kernel
