// The host's file system through POSIX.
#include "drivers/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace win16::host {
namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

void Fill(const struct stat& s, FileStatus* st) {
  st->kind = KindOf(s.st_mode);
  st->device = uint64_t(s.st_dev);
  st->inode = uint64_t(s.st_ino);
  st->size = int64_t(s.st_size);
  st->mtime = {int64_t(s.st_mtim.tv_sec), s.st_mtim.tv_nsec};
  st->ctime = {int64_t(s.st_ctim.tv_sec), s.st_ctim.tv_nsec};
  st->mode = unsigned(s.st_mode & 07777);
  st->owner = unsigned(s.st_uid);
  st->group = unsigned(s.st_gid);
}

bool Filled(int result, const struct stat& s, FileStatus* st) {
  if (result != 0) {
    *st = FileStatus{};
    return false;
  }
  Fill(s, st);
  return true;
}

int OpenFlags(unsigned access) {
  unsigned mode = access & 3;
  int flags = mode == kWriteOnly ? O_WRONLY : mode == kReadWrite ? O_RDWR : O_RDONLY;
  if (access & kCreate) flags |= O_CREAT;
  if (access & kTruncate) flags |= O_TRUNC;
  return flags;
}

}  // namespace

bool StatusOf(const std::string& path, FileStatus* st, bool link) {
  struct stat s;
  if (path.empty()) return Filled(-1, s, st);
  return Filled(link ? lstat(path.c_str(), &s) : stat(path.c_str(), &s), s, st);
}

bool StatusOfOpen(int fd, FileStatus* st) {
  struct stat s;
  return Filled(fstat(fd, &s), s, st);
}

int OpenRegular(const std::string& path, unsigned access, FileStatus* st) {
  FileStatus own;
  if (!st) st = &own;
  int fd = open(path.c_str(), OpenFlags(access) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (!StatusOfOpen(fd, st) || st->kind != FileKind::Regular) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  // A regular file never waits; its descriptor goes on as an ordinary one.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int OpenToPeek(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

long ReadFile(int fd, void* buffer, size_t bytes) {
  ssize_t n;
  do n = read(fd, buffer, bytes);
  while (n < 0 && errno == EINTR);
  return long(n);
}

long WriteFile(int fd, const void* buffer, size_t bytes) {
  ssize_t n;
  do n = write(fd, buffer, bytes);
  while (n < 0 && errno == EINTR);
  return long(n);
}

int64_t SeekFile(int fd, int64_t offset, int origin) {
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  return int64_t(lseek(fd, off_t(offset), whence));
}

bool FlushFile(int fd) { return fsync(fd) == 0; }
bool CloseFile(int fd) { return fd >= 0 && close(fd) == 0; }
bool SetFileMode(int fd, unsigned mode) { return fchmod(fd, mode_t(mode & 07777)) == 0; }
bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool MakeDirectory(const std::string& path, unsigned mode) {
  return mkdir(path.c_str(), mode_t(mode)) == 0 || errno == EEXIST;
}

int CreateUniqueFile(const std::string& prefix, std::string* path) {
  *path = prefix + "XXXXXX";
  return mkostemp(path->data(), O_CLOEXEC);
}

bool ListDirectory(const std::string& dir, std::vector<DirectoryEntry>* out, bool statusOfAll) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return false;
  }
  while (const dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    DirectoryEntry entry;
    entry.name = name;
    // The entry's type comes with the listing on most file systems: no stat for a plain file.
    if (!statusOfAll && e->d_type == DT_REG)
      entry.status.kind = FileKind::Regular;
    else if (!statusOfAll && e->d_type == DT_DIR)
      entry.status.kind = FileKind::Directory;
    else {
      struct stat s;
      Filled(fstatat(fd, name, &s, 0), s, &entry.status);
    }
    out->push_back(std::move(entry));
  }
  closedir(d);
  return true;
}

bool ListNames(const std::string& dir, std::vector<std::string>* out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (const dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    out->push_back(name);
  }
  closedir(d);
  return true;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool ChangeDirectory(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

std::string RealPath(const std::string& path) {
  if (path.empty()) return "";
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return "";
  std::string out = real;
  free(real);
  return out;
}

int LockDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0)
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  return fd;
}

void UnlockDirectory(int lock) {
  if (lock >= 0) close(lock);  // closing releases the lock
}

unsigned FileUserId() { return unsigned(geteuid()); }

bool UserInGroup(unsigned group) {
  if (gid_t(group) == getegid()) return true;
  gid_t groups[256];
  int n = getgroups(256, groups);
  for (int i = 0; i < n; ++i)
    if (groups[i] == gid_t(group)) return true;
  return false;
}

FileTime WallClockNow() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return {int64_t(now.tv_sec), now.tv_nsec};
}

LocalTime LocalTimeOf(int64_t secondsSinceEpoch) {
  time_t t = time_t(secondsSinceEpoch);
  struct tm local {};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::FILE* OpenLogFile(const char* path) { return std::fopen(path, "a"); }

}  // namespace win16::host
