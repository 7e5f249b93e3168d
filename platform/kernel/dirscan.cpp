#include "kernel/dirscan.h"

#include <cstring>

#include "kernel/files.h"

namespace win16::kernel {

namespace {

void Fill(const FileStatus& st, FileInfo* e) {
  e->directory = st.kind == FileKind::Directory;
  e->regular = st.kind == FileKind::Regular;
  e->writable = (st.mode & 0200) != 0;
  e->executable = e->regular && (st.mode & 0111) != 0;
  e->size = uint64_t(st.size);
  e->mtime = st.mtime.sec;
}

}  // namespace

bool ReadDirectory(const std::string& dir, std::vector<FileInfo>* out) {
  std::vector<host::DirectoryEntry> entries;
  if (!host::ListDirectory(dir, &entries, true)) return false;
  for (host::DirectoryEntry& entry : entries) {
    // A dangling link or an entry that went away meanwhile is left out.
    if (entry.status.kind == FileKind::Missing) continue;
    FileInfo e;
    e.name = std::move(entry.name);
    Fill(entry.status, &e);
    out->push_back(std::move(e));
  }
  return true;
}

bool StatEntry(const std::string& path, FileInfo* out) {
  FileStatus st;
  if (!host::StatusOf(path, &st)) return false;
  size_t slash = path.find_last_of('/');
  out->name = slash == std::string::npos ? path : path.substr(slash + 1);
  Fill(st, out);
  return true;
}

std::string RealPath(const std::string& path) { return host::RealPath(path); }

bool IsProgramFile(const std::string& path) {
  FileInfo e;
  if (!StatEntry(path, &e) || !e.executable) return false;
  // A FIFO or device never holds up the look at its first bytes.
  int fd = host::OpenToPeek(path);
  if (fd < 0) return false;
  char head[4] = {};
  long n = host::ReadFile(fd, head, sizeof head);
  host::CloseFile(fd);
  if (n >= 4 && memcmp(head,
                       "\x7f"
                       "ELF",
                       4) == 0)
    return true;
  return n >= 2 && head[0] == '#' && head[1] == '!';
}

}  // namespace win16::kernel
