#include "kernel/modules.h"

#include <algorithm>
#include <cstring>

#include "kernel/handles.h"
#include "kernel/trace.h"
#include "win16/kernel.h"

namespace win16 {

namespace {

HandleTable<kernel::Module>& Table() {
  static HandleTable<kernel::Module> table;
  return table;
}

ForeignModuleFileNameFn g_foreignResolver = nullptr;

// "/usr/lib/Foo.DRV" -> "FOO"
std::string ModuleNameOfFile(const std::string& file) {
  size_t slash = file.rfind('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return res::AsciiUpper(base);
}

}  // namespace

namespace kernel {

Module* FindModule(HINSTANCE instance) { return Table().Get(instance); }

HINSTANCE FindModuleByName(const std::string& name) {
  std::string wanted = ModuleNameOfFile(name);
  HINSTANCE found = 0;
  Table().ForEach([&](uint16_t handle, const Module& m) {
    if (!found && m.name == wanted) found = handle;
  });
  return found;
}

HINSTANCE AddModule(Module module) {
  HINSTANCE instance = Table().Add(std::make_unique<Module>(std::move(module)));
  if (instance) {
    const Module* m = Table().Get(instance);
    WIN16_TRACE(Relay, "module %04x %s = %s", instance, m->name.c_str(), m->path.c_str());
  }
  return instance;
}

void RemoveModule(HINSTANCE instance) {
  ForgetResources(instance);
  Table().Remove(instance);
}

}  // namespace kernel

HINSTANCE RegisterModule(const WIN16MODULEINFO* info, const char* filePath) {
  if (!info || !filePath) return 0;
  kernel::Module m;
  m.path = filePath;
  m.name = info->name && *info->name ? ModuleNameOfFile(info->name) : ModuleNameOfFile(m.path);
  m.info = info;
  if (info->resources && info->resourcesSize) {
    if (!res::Parse(info->resources, info->resourcesSize, &m.resources))
      WIN16_TRACE(Relay, "module %s: malformed resources, %zu read", m.name.c_str(),
                  m.resources.size());
  }
  return kernel::AddModule(std::move(m));
}

HINSTANCE RegisterPseudoModule(const char* filePath) {
  if (!filePath || !*filePath) return 0;
  HINSTANCE found = 0;
  Table().ForEach([&](uint16_t handle, const kernel::Module& m) {
    if (!found && !m.info && m.path == filePath) found = handle;
  });
  if (found) return found;
  kernel::Module m;
  m.path = filePath;
  m.name = ModuleNameOfFile(m.path);
  return kernel::AddModule(std::move(m));
}

void UnregisterModule(HINSTANCE instance) {
  kernel::Module* m = kernel::FindModule(instance);
  if (m && !m->library) kernel::RemoveModule(instance);
}

void SetForeignModuleFileNameResolver(ForeignModuleFileNameFn resolver) {
  g_foreignResolver = resolver;
}

}  // namespace win16

using namespace win16;

HMODULE WINAPI GetModuleHandle(LPCSTR moduleName) {
  if (!moduleName || !*moduleName) return 0;
  return kernel::FindModuleByName(moduleName);
}

int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::string path;
  if (const kernel::Module* m = kernel::FindModule(instance)) {
    path = m->path;
  } else {
    bool known = false;
    if (instance && !IsLocalHandle(instance) && g_foreignResolver)
      path = g_foreignResolver(instance, &known);
    if (!known) {
      buffer[0] = '\0';
      return 0;
    }
  }
  size_t n = std::min(path.size(), size_t(size - 1));
  memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return int(n);
}
