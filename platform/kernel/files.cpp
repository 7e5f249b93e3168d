#include "kernel/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace win16::kernel {

namespace {

constexpr unsigned kOthersWrite = 0002;

// Reads straight into the buffer, sized from the file's length; a file that grows meanwhile is
// read on in steps, up to one byte past the limit to tell it is too large.
template <typename Bytes>
ReadResult ReadAll(int fd, size_t limit, Bytes* data) {
  data->clear();
  FileStatus st;
  size_t expected = host::StatusOfOpen(fd, &st) && st.size > 0 ? size_t(st.size) : 0;
  data->resize(std::min(expected, limit) + 1);
  size_t done = 0;
  for (;;) {
    if (done == data->size()) {
      if (done > limit) break;
      data->resize(std::min(done * 2 + 65536, limit + 1));
    }
    long n = host::ReadFile(fd, data->data() + done, data->size() - done);
    if (n < 0) return ReadResult::Unreadable;
    if (n == 0) break;
    done += size_t(n);
  }
  data->resize(done);
  return done > limit ? ReadResult::TooLarge : ReadResult::Done;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Before(const FileTime& a, const FileTime& b) {
  return a.sec < b.sec || (a.sec == b.sec && a.nsec < b.nsec);
}

}  // namespace

bool IsRegularFile(const std::string& path, FileStatus* st) {
  FileStatus own;
  if (!st) st = &own;
  return host::StatusOf(path, st) && st->kind == FileKind::Regular;
}

int OpenRegularFile(const std::string& path, unsigned access, FileStatus* st) {
  return host::OpenRegular(path, access, st);
}

bool CloseFile(int fd) { return host::CloseFile(fd); }
long ReadFile(int fd, void* buffer, size_t bytes) { return host::ReadFile(fd, buffer, bytes); }
bool RemoveFile(const std::string& path) { return host::RemoveFile(path); }

ReadResult ReadOpenFile(int fd, size_t limit, std::vector<uint8_t>* data) {
  return ReadAll(fd, limit, data);
}

ReadResult ReadOpenFile(int fd, size_t limit, std::string* data) {
  return ReadAll(fd, limit, data);
}

ReadResult ReadRegularFile(const std::string& path, size_t limit, std::string* data,
                           FileStatus* st) {
  data->clear();
  FileStatus own;
  if (!st) st = &own;
  int fd = OpenRegularFile(path, kReadOnly, st);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
  ReadResult result =
      size_t(st->size) > limit ? ReadResult::TooLarge : ReadOpenFile(fd, limit, data);
  host::CloseFile(fd);
  if (result != ReadResult::Done) data->clear();
  return result;
}

bool FileStamp::operator==(const FileStamp& o) const {
  return device == o.device && inode == o.inode && size == o.size && mtime.sec == o.mtime.sec &&
         mtime.nsec == o.mtime.nsec && ctime.sec == o.ctime.sec && ctime.nsec == o.ctime.nsec;
}

FileStamp StampOf(const FileStatus& st) {
  FileStamp s;
  s.device = st.device;
  s.inode = st.inode;
  s.size = st.size;
  s.mtime = st.mtime;
  s.ctime = st.ctime;
  return s;
}

FileTime FileClockNow() { return host::WallClockNow(); }

bool StampIsSettled(const FileStamp& stamp, FileTime lookedAt) {
  // Whole-second times come from file systems that keep nothing finer (FAT keeps two seconds);
  // others advance at the kernel's tick, a few milliseconds.
  bool coarse = stamp.ctime.nsec == 0 && stamp.mtime.nsec == 0;
  long marginNs = coarse ? 2000000000L : 50000000L;
  FileTime limit = lookedAt;
  limit.sec -= marginNs / 1000000000L;
  limit.nsec -= marginNs % 1000000000L;
  if (limit.nsec < 0) {
    limit.nsec += 1000000000L;
    limit.sec -= 1;
  }
  // The change time is the one no program can set back.
  return Before(stamp.ctime, limit);
}

bool IsPlantedByAnotherUser(const std::string& path) {
  FileStatus dir;
  return host::StatusOf(DirectoryOf(path), &dir) && IsPlantedByAnotherUser(path, dir);
}

bool IsPlantedByAnotherUser(const std::string& path, const FileStatus& dir) {
  FileStatus entry;
  if (!(dir.mode & kOthersWrite)) return false;
  if (!host::StatusOf(path, &entry, true)) return false;
  unsigned user = host::FileUserId();
  if (entry.owner == user || entry.owner == dir.owner) return false;
  TellOnce(path, "not used: it belongs to another user, in a directory everyone may write to");
  return true;
}

bool IsWritableByUser(const FileStatus& st) {
  if (st.owner == host::FileUserId()) return (st.mode & 0200) != 0;
  if (host::UserInGroup(st.group)) return (st.mode & 0020) != 0;
  return (st.mode & kOthersWrite) != 0;
}

bool IsLinkOfAnotherUser(const std::string& path) {
  FileStatus st;
  return host::StatusOf(path, &st, true) && st.kind == FileKind::Link &&
         st.owner != host::FileUserId();
}

std::string ResolvedPath(const std::string& path) {
  std::string resolved = host::RealPath(path);
  return resolved.empty() ? path : resolved;
}

void TellOnce(const std::string& path, const char* reason) {
  static std::mutex lock;
  static auto* told = new std::set<std::pair<std::string, const char*>>;
  std::lock_guard<std::mutex> hold(lock);
  if (told->emplace(path, reason).second) fprintf(stderr, "win16: %s: %s\n", path.c_str(), reason);
}

}  // namespace win16::kernel
