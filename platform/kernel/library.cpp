// LoadLibrary, FreeLibrary and GetProcAddress over shared libraries that carry a module
// description (win16_library_info).
#include "kernel/library.h"

#include "drivers/host.h"
#include "kernel/dirs.h"
#include "kernel/modules.h"
#include "kernel/trace.h"
#include "win16/kernel.h"

namespace win16::kernel {

namespace {

constexpr HINSTANCE kErrorFileNotFound = 2;
constexpr HINSTANCE kErrorBadFormat = 11;

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return s;
}

// "HOOKS" or "hooks.dll" -> lib<name>.so beside the program, then by the file search.
std::string LibraryFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return SearchFile(name);
  std::string base = name;
  if (size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
  std::string file = "lib" + LowerAscii(base) + ".so";
  std::string beside = FindInDirectory(ProgramDirectory(), file);
  return beside.empty() ? SearchFile(file) : beside;
}

const WIN16EXPORT* FindExport(const Module& m, LPCSTR proc) {
  if (!m.info || !m.info->exports) return nullptr;
  res::Id wanted = res::IdFromArgument(proc);
  for (size_t i = 0; i < m.info->exportCount; ++i) {
    const WIN16EXPORT& e = m.info->exports[i];
    if (wanted.isOrdinal ? e.ordinal == wanted.ordinal
                         : e.name && res::AsciiUpper(e.name) == wanted.name)
      return &e;
  }
  return nullptr;
}

}  // namespace

HINSTANCE LoadLibraryModule(const std::string& name, std::string* error) {
  if (name.empty()) {
    *error = "no name";
    return kErrorFileNotFound;
  }
  if (name.find('/') == std::string::npos) {
    HINSTANCE loaded = FindModuleByName(name);
    if (Module* m = FindModule(loaded); m && m->info) {
      ++m->loadCount;
      return loaded;
    }
  }
  std::string path = LibraryFile(name);
  if (path.empty()) {
    *error = "file not found";
    return kErrorFileNotFound;
  }
  void* library = host::OpenLibrary(path, error);
  if (!library) return kErrorBadFormat;
  auto* info =
      static_cast<const WIN16MODULEINFO*>(host::LibrarySymbol(library, WIN16_LIBRARY_INFO_SYMBOL));
  HINSTANCE instance = info ? RegisterModule(info, path.c_str()) : 0;
  if (!instance) {
    *error = info ? "module table full" : "not a library (no " WIN16_LIBRARY_INFO_SYMBOL ")";
    host::CloseLibrary(library);
    return kErrorBadFormat;
  }
  FindModule(instance)->library = library;
  if (info->libMain && info->libMain(instance, 0, 0, const_cast<LPSTR>("")) == 0) {
    *error = "its initialisation failed";
    RemoveModule(instance);
    host::CloseLibrary(library);
    return kErrorBadFormat;
  }
  WIN16_TRACE(Relay, "LoadLibrary(%s) = %04x (%s)", name.c_str(), instance, path.c_str());
  return instance;
}

}  // namespace win16::kernel

using namespace win16::kernel;

HINSTANCE WINAPI LoadLibrary(LPCSTR libFileName) {
  std::string error;
  return LoadLibraryModule(libFileName ? libFileName : "", &error);
}

// The last FreeLibrary runs the library's WEP and unloads it.
void WINAPI FreeLibrary(HINSTANCE instance) {
  Module* m = FindModule(instance);
  if (!m || !m->library || --m->loadCount > 0) return;
  if (const WIN16EXPORT* wep = FindExport(*m, "WEP"); wep && wep->proc)
    reinterpret_cast<WEPPROC>(reinterpret_cast<void (*)()>(wep->proc))(0);
  void* library = m->library;
  RemoveModule(instance);
  win16::host::CloseLibrary(library);
}

FARPROC WINAPI GetProcAddress(HINSTANCE instance, LPCSTR procName) {
  const Module* m = FindModule(instance);
  if (!m || !procName) return nullptr;
  const WIN16EXPORT* e = FindExport(*m, procName);
  return e ? e->proc : nullptr;
}
