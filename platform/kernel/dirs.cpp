#include "kernel/dirs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "drivers/host.h"

namespace win16::kernel {

namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? char(*a + 32) : *a;
    char y = *b >= 'A' && *b <= 'Z' ? char(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string WindowsDirectory() {
  if (const char* dir = host::Env("WIN16_WINDIR"); dir && *dir) return AbsolutePath(dir);
  if (const char* config = host::Env("XDG_CONFIG_HOME"); config && *config && config[0] == '/')
    return AbsolutePath(std::string(config) + "/win16");
  return AbsolutePath(host::HomeDirectory() + "/.config/win16");
}

std::string SystemDirectory() { return WindowsDirectory() + "/system"; }

std::string ProgramDirectory() { return DirectoryOf(host::ExecutablePath()); }

bool MakeWindowsDirectory() {
  std::string dir = WindowsDirectory();
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  for (size_t pos = 1; pos != std::string::npos;) {
    pos = dir.find('/', pos + 1);
    std::string part = dir.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FindInDirectory(const std::string& dir, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
  if (IsFile(exact)) return exact;
  std::string found;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(d)) {
      if (!EqualNoCase(entry->d_name, name.c_str())) continue;
      std::string path = dir == "/" ? "/" + std::string(entry->d_name) : dir + "/" + entry->d_name;
      if (IsFile(path)) {
        found = path;
        break;
      }
    }
    closedir(d);
  }
  return found;
}

std::string SearchFile(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) {
    std::string path = AbsolutePath(name);
    if (IsFile(path)) return path;
    return FindInDirectory(DirectoryOf(path), path.substr(path.rfind('/') + 1));
  }
  std::vector<std::string> dirs = {CurrentDirectory(), WindowsDirectory(), SystemDirectory(),
                                   ProgramDirectory()};
  if (const char* path = host::Env("PATH")) {
    std::string list = path;
    for (size_t start = 0; start <= list.size();) {
      size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      std::string entry = list.substr(start, end - start);
      dirs.push_back(AbsolutePath(entry.empty() ? "." : entry));
      start = end + 1;
    }
  }
  for (const std::string& dir : dirs)
    if (std::string found = FindInDirectory(dir, name); !found.empty()) return found;
  return "";
}

std::string AbsolutePath(const std::string& path) {
  std::string full = !path.empty() && path[0] == '/' ? path : CurrentDirectory() + "/" + path;
  std::vector<std::string> parts;
  for (size_t start = 0; start < full.size();) {
    size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

}  // namespace win16::kernel
