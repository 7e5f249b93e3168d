// DOS3FindFirst and DOS3FindNext: a directory's matching entries one at a time. The search
// lists the directory once at its start; the caller's record carries the search's number.
#include <cstring>
#include <map>

#include "drivers/files.h"
#include "kernel/dirs.h"
#include "kernel/dirscan.h"
#include "win16/kernel.h"

namespace {

using win16::kernel::FileInfo;

constexpr UINT kPathNotFound = 3;
constexpr UINT kNoMoreFiles = 18;
// DOS had no way to end a search: the oldest searches are dropped past this many.
constexpr size_t kMaxSearches = 32;

struct Search {
  std::vector<FileInfo> entries;
  size_t next = 0;
};

std::map<uint32_t, Search>& Searches() {
  static std::map<uint32_t, Search> searches;
  return searches;
}

bool Wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

BYTE AttribOf(const FileInfo& e) {
  BYTE a = e.directory ? _A_SUBDIR : _A_ARCH;
  if (!e.writable && !e.directory) a |= _A_RDONLY;
  if (!e.name.empty() && e.name[0] == '.') a |= _A_HIDDEN;
  return a;
}

// Normal and read-only files always match; hidden entries and directories only when asked.
bool Wanted(const FileInfo& e, UINT attrib) {
  if (!e.directory && !e.regular) return false;
  BYTE a = AttribOf(e);
  if ((a & _A_HIDDEN) && !(attrib & _A_HIDDEN)) return false;
  return !(a & _A_SUBDIR) || (attrib & _A_SUBDIR);
}

void Record(const FileInfo& e, DOSFINDDATA* data) {
  data->attrib = AttribOf(e);
  win16::host::LocalTime local = win16::host::LocalTimeOf(e.mtime);
  int year = local.year < 1980 ? 0 : local.year - 1980;
  data->wr_time = WORD(local.hour << 11 | local.minute << 5 | local.second / 2);
  data->wr_date = WORD((year & 0x7F) << 9 | local.month << 5 | local.day);
  data->size = e.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : DWORD(e.size);
  size_t n = std::min(e.name.size(), sizeof data->name - 1);
  memcpy(data->name, e.name.c_str(), n);
  data->name[n] = 0;
}

uint32_t IdOf(const DOSFINDDATA* data) {
  uint32_t id;
  memcpy(&id, data->reserved, sizeof id);
  return id;
}

UINT Next(DOSFINDDATA* data) {
  auto& searches = Searches();
  auto it = searches.find(IdOf(data));
  if (it == searches.end()) return kNoMoreFiles;
  Search& s = it->second;
  Record(s.entries[s.next++], data);
  // Done with the last entry: a search of one name (a directory's own entry) costs no table.
  if (s.next >= s.entries.size()) searches.erase(it);
  return 0;
}

}  // namespace

UINT WINAPI DOS3FindFirst(LPCSTR pathPattern, UINT attrib, DOSFINDDATA* data) {
  if (!pathPattern || !data) return kPathNotFound;
  memset(data, 0, sizeof *data);
  std::string request = pathPattern;
  size_t slash = request.find_last_of("/\\");
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : request.substr(0, slash);
  std::string pattern = slash == std::string::npos ? request : request.substr(slash + 1);
  if (pattern.empty()) pattern = "*.*";

  Search search;
  FileInfo exact;
  // A plain name is looked at directly: a directory of thousands of files is not read for it.
  if (!Wildcard(pattern) && win16::kernel::StatEntry(dir + "/" + pattern, &exact)) {
    if (Wanted(exact, attrib)) search.entries.push_back(exact);
  } else {
    std::vector<FileInfo> all;
    if (!win16::kernel::ReadDirectory(dir, &all)) return kPathNotFound;
    for (FileInfo& e : all)
      if (Wanted(e, attrib) && win16::kernel::MatchesPattern(pattern, e.name))
        search.entries.push_back(std::move(e));
  }
  if (search.entries.empty()) return kNoMoreFiles;

  static uint32_t nextId = 0;
  uint32_t id = ++nextId;
  auto& searches = Searches();
  while (searches.size() >= kMaxSearches) searches.erase(searches.begin());
  searches.emplace(id, std::move(search));
  memcpy(data->reserved, &id, sizeof id);
  return Next(data);
}

UINT WINAPI DOS3FindNext(DOSFINDDATA* data) { return data ? Next(data) : kNoMoreFiles; }
