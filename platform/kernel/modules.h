// The module table. Every module has exactly one instance here (one task per process), and the
// instance handle has the same value as the module handle, so every call that takes either
// accepts both. Handles come from a kernel/handles.h table and so carry this process's slot.
#pragma once
#include <string>
#include <vector>

#include "kernel/resfile.h"
#include "win16/module.h"

namespace win16 {

// Registers a module described by `info` (its name, resources and exports) whose file is
// `filePath`, without loading anything: the loader uses it for the program, tests for modules
// with embedded resources. Returns the instance, 0 when the table is full or `info` is NULL.
HINSTANCE RegisterModule(const WIN16MODULEINFO* info, const char* filePath);

// A module that is only a file name: the platform's own drivers ("MCIAVI.DRV") and the programs
// behind foreign windows (their /proc/PID/exe). Registering the same path again returns the
// instance already made. Its name is the file's base name without extension, in upper case.
HINSTANCE RegisterPseudoModule(const char* filePath);

// Removes a module registered by either call above (libraries go through FreeLibrary).
void UnregisterModule(HINSTANCE instance);

// GetModuleFileName of an instance of another process of the window station (its slot differs
// from ours). The window station installs this; without it such handles are unknown.
using ForeignModuleFileNameFn = std::string (*)(HINSTANCE instance, bool* known);
void SetForeignModuleFileNameResolver(ForeignModuleFileNameFn resolver);

namespace kernel {

struct Module {
  std::string name;                       // upper case, no extension: "HOOKS"
  std::string path;                       // full path of its file
  const WIN16MODULEINFO* info = nullptr;  // NULL for pseudo-modules
  std::vector<res::Entry> resources;
  void* library = nullptr;  // host library handle of a loaded library
  int loadCount = 1;
};

Module* FindModule(HINSTANCE instance);
HINSTANCE FindModuleByName(const std::string& name);  // a name or a file name, any case
HINSTANCE AddModule(Module module);
void RemoveModule(HINSTANCE instance);
// Drops the resource handles FindResource made for a module that goes away.
void ForgetResources(HINSTANCE instance);

}  // namespace kernel
}  // namespace win16
