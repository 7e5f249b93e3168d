#include "kernel/dirs.h"

#include <algorithm>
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
  std::vector<host::DirectoryEntry> entries;
  if (!host::ListDirectory(base, &entries, true)) return;
  std::vector<DriveRoot> found;
  for (const host::DirectoryEntry& e : entries)
    if (e.status.kind == FileKind::Directory) found.push_back({e.name, base + "/" + e.name});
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
  FileTime mtime;
  bool settled = false;  // no entry can have come or gone in the tick the listing was read
  std::unordered_map<std::string, std::string> byFoldedName;
};

std::mutex g_listingLock;
std::unordered_map<std::string, Listing>& Listings() {
  static auto* listings = new std::unordered_map<std::string, Listing>;
  return *listings;
}

bool SameTime(const FileTime& a, const FileTime& b) { return a.sec == b.sec && a.nsec == b.nsec; }

// `dir` is the directory whose status is `st`.
std::string EntryWithFoldedName(const std::string& dir, const FileStatus& st,
                                const std::string& folded) {
  FileTime lookedAt = FileClockNow();
  std::lock_guard<std::mutex> hold(g_listingLock);
  Listing& listing = Listings()[dir];
  if (!SameTime(listing.mtime, st.mtime) || listing.byFoldedName.empty() || !listing.settled) {
    listing.byFoldedName.clear();
    listing.mtime = st.mtime;
    listing.settled = StampIsSettled(StampOf(st), lookedAt);
    std::vector<std::string> names;
    host::ListNames(dir, &names);
    for (const std::string& name : names) listing.byFoldedName.emplace(FoldedName(name), name);
  }
  auto it = listing.byFoldedName.find(folded);
  return it == listing.byFoldedName.end() ? "" : it->second;
}

// Whether a listing already made, of the directory as it still is, lacks the name in every
// case: a settings file that is not there (win.ini, usually) then costs one stat.
bool KnownAbsent(const std::string& dir, const FileStatus& st, const std::string& folded) {
  std::lock_guard<std::mutex> hold(g_listingLock);
  auto it = Listings().find(dir);
  if (it == Listings().end()) return false;
  const Listing& listing = it->second;
  return listing.settled && !listing.byFoldedName.empty() && SameTime(listing.mtime, st.mtime) &&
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
  FileStatus st;
  if (host::StatusOf(dir, &st)) return st.kind == FileKind::Directory;
  for (size_t pos = 1; pos != std::string::npos;) {
    pos = dir.find('/', pos + 1);
    if (!host::MakeDirectory(dir.substr(0, pos), 0700)) return false;
  }
  return IsDirectory(dir);
}

std::string FindInDirectory(const std::string& dir, const std::string& name, FileStatus* found) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  FileStatus dirSt;
  if (!host::StatusOf(dir, &dirSt) || dirSt.kind != FileKind::Directory) return "";
  std::string folded = FoldedName(name);
  if (KnownAbsent(dir, dirSt, folded)) return "";
  FileStatus own;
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

std::string CurrentDirectory() { return host::CurrentDirectory(); }

bool ChangeDirectory(const std::string& path) { return host::ChangeDirectory(path); }

bool IsDirectory(const std::string& path) {
  FileStatus st;
  return host::StatusOf(path, &st) && st.kind == FileKind::Directory;
}

bool IsReadOnly(const std::string& path) {
  FileStatus st;
  return host::StatusOf(path, &st) && !(st.mode & 0222);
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
  std::vector<host::DirectoryEntry> entries;
  if (!host::ListDirectory(dir, &entries, false)) return false;
  for (host::DirectoryEntry& e : entries) {
    if (e.status.kind == FileKind::Regular)
      out->push_back({std::move(e.name), EntryKind::File});
    else if (e.status.kind == FileKind::Directory)
      out->push_back({std::move(e.name), EntryKind::Directory});
  }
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
  // DOS lets "NAME.*" match a name without an extension.
  if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') return true;
  return p == pattern.size();
}

}  // namespace win16::kernel
