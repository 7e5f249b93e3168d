// The kernel's file services: what counts as a file, opening one without ever waiting, reading
// one whole within a bound, and the rules that keep other users' files out of a search and out
// of a write. Every module reads and probes files through these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/files.h"

namespace win16::kernel {

using host::FileKind;
using host::FileStatus;
using host::FileTime;
using host::kCreate;
using host::kReadOnly;
using host::kReadWrite;
using host::kTruncate;
using host::kWriteOnly;

// A plain file, links followed. Pipes, devices, sockets and directories are not: opening one
// can wait forever, reading one may never end, and none of them is a document.
// `st` receives its status when given.
bool IsRegularFile(const std::string& path, FileStatus* st = nullptr);

// Opens a regular file without waiting on it: the open itself never blocks (a pipe nobody
// writes, a device), and anything but a regular file is closed again with errno EINVAL. `access`
// is kReadOnly, kWriteOnly or kReadWrite, with kCreate | kTruncate to create.
// Returns the descriptor, -1 on failure; `st` receives the file's status when given.
int OpenRegularFile(const std::string& path, unsigned access, FileStatus* st = nullptr);
bool CloseFile(int fd);
long ReadFile(int fd, void* buffer, size_t bytes);  // -1 on failure
bool RemoveFile(const std::string& path);

enum class ReadResult { Done, Missing, Unreadable, TooLarge };

// The whole of an open file, when it holds at most `limit` bytes (it may grow while read).
ReadResult ReadOpenFile(int fd, size_t limit, std::vector<uint8_t>* data);
ReadResult ReadOpenFile(int fd, size_t limit, std::string* data);
// Opens and reads a regular file whole. Missing: no such file (ENOENT, ENOTDIR).
ReadResult ReadRegularFile(const std::string& path, size_t limit, std::string* data,
                           FileStatus* st = nullptr);

// What tells one version of a file from another, for caches that keep what they read.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = -1;
  FileTime mtime, ctime;
  bool operator==(const FileStamp& other) const;
};
FileStamp StampOf(const FileStatus& st);
// The moment to note before a file is looked at, for StampIsSettled.
FileTime FileClockNow();
// Whether a stamp taken at `lookedAt` still tells every later change. Timestamps advance in
// ticks (coarser still on some file systems), so a change made in the same tick as the last
// one leaves size and times as they were; a stamp is settled only when its file's last change
// lies safely before the look.
bool StampIsSettled(const FileStamp& stamp, FileTime lookedAt);

// In a directory every user may write to (/tmp and the like), a file or link that belongs
// neither to this user nor to the directory's owner was put there by someone else: a search
// must not take it (the rule the kernel's protected_symlinks applies). Says so once per path on
// stderr.
bool IsPlantedByAnotherUser(const std::string& path);
// The same, with the status of the path's directory already at hand.
bool IsPlantedByAnotherUser(const std::string& path, const FileStatus& dir);
// Whether the file's permission bits let this user write it. Privilege is not counted: a
// read-only file stays read-only for root too, and root does not write another user's file.
bool IsWritableByUser(const FileStatus& st);
// A link that belongs to another user is never followed for a write.
bool IsLinkOfAnotherUser(const std::string& path);

// `path` with its links resolved, as it is named in messages; `path` itself when that fails.
std::string ResolvedPath(const std::string& path);

// One line on stderr for `path`, the first time only for that path and reason.
void TellOnce(const std::string& path, const char* reason);

}  // namespace win16::kernel
