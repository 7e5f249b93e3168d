// OpenFile and the _l* file calls. HFILE is the host's file descriptor.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kernel/dirs.h"
#include "kernel/files.h"
#include "kernel/trace.h"
#include "win16/kernel.h"

namespace {

// DOS error codes that OpenFile leaves in nErrCode.
constexpr WORD kFileNotFound = 2;
constexpr WORD kAccessDenied = 5;

unsigned OpenFlags(UINT style) {
  switch (style & 3) {
    case OF_WRITE: return win16::kernel::kWriteOnly;
    case OF_READWRITE: return win16::kernel::kReadWrite;
    default: return win16::kernel::kReadOnly;
  }
}

HFILE Fail(OFSTRUCT* of, WORD code) {
  of->nErrCode = code;
  return HFILE_ERROR;
}

// A pipe, device or directory under the name is no file to open: access denied, as DOS said
// for a device name used as a file.
WORD ErrorCode(int error) {
  return error == EACCES || error == EPERM || error == EINVAL ? kAccessDenied : kFileNotFound;
}

// A path that does not fit the record counts as not found: programs copy it into buffers of
// that size.
bool Record(OFSTRUCT* of, const std::string& path) {
  if (path.size() >= OFS_MAXPATHNAME) return false;
  memcpy(of->szPathName, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

HFILE WINAPI OpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style) {
  if (!of) return HFILE_ERROR;
  std::string name = (style & OF_REOPEN) ? std::string(of->szPathName) : fileName ? fileName : "";
  // The structure outgrew its length byte with the longer path: it says as much as it can.
  of->cBytes = BYTE(std::min<size_t>(sizeof(OFSTRUCT), 0xFF));
  of->fFixedDisk = 1;
  of->nErrCode = 0;
  if (name.empty()) return Fail(of, kFileNotFound);

  if (style & OF_PARSE) {
    return Record(of, win16::kernel::AbsolutePath(name)) ? 0 : Fail(of, kFileNotFound);
  }
  if (style & OF_CREATE) {
    std::string path = win16::kernel::AbsolutePath(name);
    if (!Record(of, path)) return Fail(of, kFileNotFound);
    unsigned access = (style & 3) == OF_READ ? win16::kernel::kReadWrite : OpenFlags(style);
    access |= win16::kernel::kCreate | win16::kernel::kTruncate;
    int fd = win16::kernel::OpenRegularFile(path, access);
    return fd < 0 ? Fail(of, ErrorCode(errno)) : fd;
  }

  std::string path = win16::kernel::SearchFile(name);
  WIN16_TRACE(Relay, "OpenFile(%s, %04x) -> %s", name.c_str(), style, path.c_str());
  if (path.empty() || !Record(of, path)) return Fail(of, kFileNotFound);
  if (style & OF_DELETE) return win16::kernel::RemoveFile(path) ? 1 : Fail(of, ErrorCode(errno));
  int fd = win16::kernel::OpenRegularFile(path, OpenFlags(style));
  if (fd < 0) return Fail(of, ErrorCode(errno));
  // The value stays non-negative, but nothing is left open.
  if (style & OF_EXIST) win16::kernel::CloseFile(fd);
  return fd;
}

HFILE WINAPI _lopen(LPCSTR path, int mode) {
  if (!path) return HFILE_ERROR;
  int fd = win16::kernel::OpenRegularFile(path, OpenFlags(UINT(mode)));
  return fd < 0 ? HFILE_ERROR : fd;
}

HFILE WINAPI _lclose(HFILE file) { return win16::kernel::CloseFile(file) ? 0 : HFILE_ERROR; }

UINT WINAPI _lread(HFILE file, void* buffer, UINT bytes) {
  if (file < 0 || !buffer) return UINT(HFILE_ERROR);
  long n = win16::kernel::ReadFile(file, buffer, bytes);
  return n < 0 ? UINT(HFILE_ERROR) : UINT(n);
}

namespace {

UINT CopyDirectory(const std::string& dir, LPSTR buffer, UINT size) {
  // Too small a buffer gets nothing, and the size it needs is returned.
  if (!buffer || dir.size() + 1 > size) return UINT(dir.size() + 1);
  memcpy(buffer, dir.c_str(), dir.size() + 1);
  return UINT(dir.size());
}

}  // namespace

UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size) {
  return CopyDirectory(win16::kernel::WindowsDirectory(), buffer, size);
}

UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size) {
  return CopyDirectory(win16::kernel::SystemDirectory(), buffer, size);
}
