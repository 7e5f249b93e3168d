#include "kernel/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <utility>

namespace win16::kernel {

namespace {

// Reads straight into the buffer, sized from the file's length; a file that grows meanwhile is
// read on in steps, up to one byte past the limit to tell it is too large.
template <typename Bytes>
ReadResult ReadAll(int fd, size_t limit, Bytes* data) {
  data->clear();
  struct stat st;
  size_t expected = fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) : 0;
  data->resize(std::min(expected, limit) + 1);
  size_t done = 0;
  for (;;) {
    if (done == data->size()) {
      if (done > limit) break;
      data->resize(std::min(done * 2 + 65536, limit + 1));
    }
    ssize_t n = read(fd, data->data() + done, data->size() - done);
    if (n < 0 && errno == EINTR) continue;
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

bool InGroup(gid_t gid) {
  if (gid == getegid()) return true;
  gid_t groups[256];
  int n = getgroups(256, groups);
  for (int i = 0; i < n; ++i)
    if (groups[i] == gid) return true;
  return false;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

bool IsRegularFile(const std::string& path, struct stat* st) {
  struct stat own;
  if (!st) st = &own;
  return !path.empty() && stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

int OpenRegularFile(const std::string& path, int flags, struct stat* st) {
  struct stat own;
  if (!st) st = &own;
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  // A regular file never waits; its descriptor goes on as an ordinary one.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

ReadResult ReadOpenFile(int fd, size_t limit, std::vector<uint8_t>* data) {
  return ReadAll(fd, limit, data);
}

ReadResult ReadOpenFile(int fd, size_t limit, std::string* data) {
  return ReadAll(fd, limit, data);
}

ReadResult ReadRegularFile(const std::string& path, size_t limit, std::string* data,
                           struct stat* st) {
  data->clear();
  struct stat own;
  if (!st) st = &own;
  int fd = OpenRegularFile(path, O_RDONLY, st);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
  ReadResult result =
      size_t(st->st_size) > limit ? ReadResult::TooLarge : ReadOpenFile(fd, limit, data);
  close(fd);
  if (result != ReadResult::Done) data->clear();
  return result;
}

bool FileStamp::operator==(const FileStamp& o) const {
  return device == o.device && inode == o.inode && size == o.size &&
         mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
         ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  s.ctime = st.st_ctim;
  return s;
}

timespec FileClockNow() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool StampIsSettled(const FileStamp& stamp, timespec lookedAt) {
  // Whole-second times come from file systems that keep nothing finer (FAT keeps two seconds);
  // others advance at the kernel's tick, a few milliseconds.
  bool coarse = stamp.ctime.tv_nsec == 0 && stamp.mtime.tv_nsec == 0;
  long marginNs = coarse ? 2000000000L : 50000000L;
  timespec limit = lookedAt;
  limit.tv_sec -= marginNs / 1000000000L;
  limit.tv_nsec -= marginNs % 1000000000L;
  if (limit.tv_nsec < 0) {
    limit.tv_nsec += 1000000000L;
    limit.tv_sec -= 1;
  }
  // The change time is the one no program can set back.
  return Before(stamp.ctime, limit);
}

bool IsPlantedByAnotherUser(const std::string& path) {
  struct stat dir;
  return stat(DirectoryOf(path).c_str(), &dir) == 0 && IsPlantedByAnotherUser(path, dir);
}

bool IsPlantedByAnotherUser(const std::string& path, const struct stat& dir) {
  struct stat entry;
  if (!(dir.st_mode & S_IWOTH)) return false;
  if (lstat(path.c_str(), &entry) != 0) return false;
  uid_t user = geteuid();
  if (entry.st_uid == user || entry.st_uid == dir.st_uid) return false;
  TellOnce(path, "not used: it belongs to another user, in a directory everyone may write to");
  return true;
}

bool IsWritableByUser(const struct stat& st) {
  if (st.st_uid == geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

bool IsLinkOfAnotherUser(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != geteuid();
}

std::string ResolvedPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved = real;
  free(real);
  return resolved;
}

void TellOnce(const std::string& path, const char* reason) {
  static std::mutex lock;
  static auto* told = new std::set<std::pair<std::string, const char*>>;
  std::lock_guard<std::mutex> hold(lock);
  if (told->emplace(path, reason).second) fprintf(stderr, "win16: %s: %s\n", path.c_str(), reason);
}

}  // namespace win16::kernel
