// The DOS services for the current drive and directory: one drive, C:, rooted at "/", whose
// current directory is the process's.
// FIXME: interim; the kernel's directory services provide these in dosdrive.cpp.
#include <cstring>

#include "kernel/dirscan.h"
#include "win16/kernel.h"

namespace {
constexpr int kDriveC = 2;
}  // namespace

int WINAPI DOS3GetCurrentDrive(void) { return kDriveC; }

UINT WINAPI DOS3GetCurrentDirectory(int drive, LPSTR buffer, UINT size) {
  if (drive != 0 && drive != kDriveC + 1) return DOSERR_INVALID_DRIVE;
  if (!buffer || size == 0) return DOSERR_PATH_NOT_FOUND;
  std::string dir = win16::kernel::CurrentDirectoryPath().substr(1);
  if (dir.size() + 1 > size) return DOSERR_PATH_NOT_FOUND;
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return 0;
}

int WINAPI DOS3SetCurrentDrive(int) { return kDriveC + 1; }

UINT WINAPI DOS3SetCurrentDirectory(LPCSTR path) {
  if (!path) return DOSERR_PATH_NOT_FOUND;
  if ((path[0] == 'C' || path[0] == 'c') && path[1] == ':') path += 2;
  return win16::kernel::SetCurrentDirectoryPath(path) ? 0 : DOSERR_PATH_NOT_FOUND;
}
