// The host's file system, as the kernel's file and directory services use it. The kernel owns
// every rule (what a program may open, the file search, the profile files' safe rewrite); these
// calls only reach the host. Failures leave the host's reason in errno.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace win16::host {

enum class FileKind : uint8_t { Missing, Regular, Directory, Link, Other };

struct FileTime {
  int64_t sec = 0;
  long nsec = 0;
};

struct FileStatus {
  FileKind kind = FileKind::Missing;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = -1;
  FileTime mtime, ctime;
  unsigned mode = 0;   // permission bits: 0400 owner read ... 0001 others execute
  unsigned owner = 0;  // user id
  unsigned group = 0;
};

// Links followed; `link` looks at a link itself. False (kind Missing) when there is nothing.
bool StatusOf(const std::string& path, FileStatus* st, bool link = false);
bool StatusOfOpen(int fd, FileStatus* st);

enum FileAccess : unsigned {
  kReadOnly = 0,
  kWriteOnly = 1,
  kReadWrite = 2,
  kCreate = 4,  // made (mode 0666 less the umask) when missing
  kTruncate = 8,
};
// Opens a regular file without ever waiting (a pipe nobody writes, a device); anything but a
// regular file is closed again with errno EINVAL. -1 on failure.
int OpenRegular(const std::string& path, unsigned access, FileStatus* st);
// Opens anything for a first look at its bytes, without waiting; -1 on failure.
int OpenToPeek(const std::string& path);
// Retried when a signal interrupts; -1 on failure.
long ReadFile(int fd, void* buffer, size_t bytes);
long WriteFile(int fd, const void* buffer, size_t bytes);
// origin: 0 from the start, 1 from the current place, 2 from the end. -1 on failure.
int64_t SeekFile(int fd, int64_t offset, int origin);
bool FlushFile(int fd);  // to the disk
bool CloseFile(int fd);
bool SetFileMode(int fd, unsigned mode);

bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
bool MakeDirectory(const std::string& path, unsigned mode);  // true when it exists already
// A new file named `prefix` plus six characters, opened for writing; -1 on failure.
int CreateUniqueFile(const std::string& prefix, std::string* path);

// The names in `dir` ("." and ".." left out), with their kinds (links followed; a dangling link
// is Missing). False when the directory cannot be read.
struct DirectoryEntry {
  std::string name;
  FileStatus status;
};
// `statusOfAll` false: only the kind is looked up, and only where the listing does not say it.
bool ListDirectory(const std::string& dir, std::vector<DirectoryEntry>* out, bool statusOfAll);
// Only the names, nothing looked up: cheap for directories of thousands of files.
bool ListNames(const std::string& dir, std::vector<std::string>* out);

std::string CurrentDirectory();  // "/" when it cannot be told
bool ChangeDirectory(const std::string& path);
// Every link, "." and ".." resolved; empty when the path does not exist.
std::string RealPath(const std::string& path);

// Writers in other processes take turns on a directory: held from LockDirectory (which waits)
// until UnlockDirectory. -1 when the directory cannot be opened (then nothing is held).
int LockDirectory(const std::string& dir);
void UnlockDirectory(int lock);

// The user the host checks file permissions for (the effective one).
unsigned FileUserId();
// Whether this user is in the group (the primary one or a supplementary one).
bool UserInGroup(unsigned group);

FileTime WallClockNow();
struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
LocalTime LocalTimeOf(int64_t secondsSinceEpoch);

// A file named by the user for appending (a trace); null when it cannot be opened.
std::FILE* OpenLogFile(const char* path);

}  // namespace win16::host
