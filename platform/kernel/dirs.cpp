#include "kernel/dirs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "drivers/host.h"
#include "kernel/files.h"

namespace win16::kernel {

namespace {

bool IsFile(const std::string& path) { return IsRegularFile(path); }

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Removable media mount in a directory of the user's under /media or /run/media.
void AddMedia(const std::string& base, std::vector<DriveRoot>* roots) {
  DIR* dir = opendir(base.c_str());
  if (!dir) return;
  std::vector<DriveRoot> found;
  while (const dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (IsDirectory(base + "/" + name)) found.push_back({name, base + "/" + name});
  }
  closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const DriveRoot& a, const DriveRoot& b) { return a.label < b.label; });
  roots->insert(roots->end(), found.begin(), found.end());
}

std::string FoldedName(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return name;
}

// Directories listed by folded name, kept while their modification time stays: the search
// runs for every sound played and PATH holds directories of thousands of files.
struct Listing {
  timespec mtime{};
  bool settled = false;  // no entry can have come or gone in the tick the listing was read
  std::unordered_map<std::string, std::string> byFoldedName;
};

std::mutex g_listingLock;
std::unordered_map<std::string, Listing>& Listings() {
  static auto* listings = new std::unordered_map<std::string, Listing>;
  return *listings;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// `dir` is the directory whose status is `st`.
std::string EntryWithFoldedName(const std::string& dir, const struct stat& st,
                                const std::string& folded) {
  timespec lookedAt = FileClockNow();
  std::lock_guard<std::mutex> hold(g_listingLock);
  Listing& listing = Listings()[dir];
  if (!SameTime(listing.mtime, st.st_mtim) || listing.byFoldedName.empty() || !listing.settled) {
    listing.byFoldedName.clear();
    listing.mtime = st.st_mtim;
    listing.settled = StampIsSettled(StampOf(st), lookedAt);
    if (DIR* d = opendir(dir.c_str())) {
      while (const dirent* entry = readdir(d))
        listing.byFoldedName.emplace(FoldedName(entry->d_name), entry->d_name);
      closedir(d);
    }
  }
  auto it = listing.byFoldedName.find(folded);
  return it == listing.byFoldedName.end() ? "" : it->second;
}

// Whether a listing already made, of the directory as it still is, lacks the name in every
// case: a settings file that is not there (win.ini, usually) then costs one stat.
bool KnownAbsent(const std::string& dir, const struct stat& st, const std::string& folded) {
  std::lock_guard<std::mutex> hold(g_listingLock);
  auto it = Listings().find(dir);
  if (it == Listings().end()) return false;
  const Listing& listing = it->second;
  return listing.settled && !listing.byFoldedName.empty() && SameTime(listing.mtime, st.st_mtim) &&
         !listing.byFoldedName.count(folded);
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

std::string FindInDirectory(const std::string& dir, const std::string& name,
                            struct stat* found) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  struct stat dirSt;
  if (stat(dir.c_str(), &dirSt) != 0 || !S_ISDIR(dirSt.st_mode)) return "";
  std::string folded = FoldedName(name);
  if (KnownAbsent(dir, dirSt, folded)) return "";
  struct stat own;
  if (!found) found = &own;
  std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
  if (IsRegularFile(exact, found)) return IsPlantedByAnotherUser(exact, dirSt) ? "" : exact;
  std::string real = EntryWithFoldedName(dir, dirSt, folded);
  if (real.empty()) return "";
  std::string path = dir == "/" ? "/" + real : dir + "/" + real;
  return IsRegularFile(path, found) && !IsPlantedByAnotherUser(path, dirSt) ? path : "";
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

namespace win16::kernel {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool ChangeDirectory(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnly(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

std::vector<DriveRoot> DriveRoots() {
  std::vector<DriveRoot> roots{{"/", "/"}};
  std::string home = host::HomeDirectory();
  if (home.size() > 1 && home[0] == '/' && IsDirectory(home)) roots.push_back({"~", home});
  if (const char* user = host::Env("USER"); user && *user && !std::strchr(user, '/')) {
    AddMedia(std::string("/media/") + user, &roots);
    AddMedia(std::string("/run/media/") + user, &roots);
  }
  return roots;
}

bool ListDirectory(const std::string& dir, std::vector<DirEntry>* out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  while (const dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    // The entry's type comes with the listing on most file systems: no stat for a plain file.
    unsigned char type = e->d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      struct stat st;
      if (stat((prefix + name).c_str(), &st) != 0) continue;
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    if (type == DT_REG) out->push_back({name, EntryKind::File});
    else if (type == DT_DIR) out->push_back({name, EntryKind::Directory});
  }
  closedir(d);
  return true;
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative matching: on a mismatch, the last '*' takes one more character.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace win16::kernel
