// QualifyPath and FileNamePart: a sound's full path through the file search, and the name at
// the end of a path.
#include "app/globals.h"
#include "dialog/browser.h"

WORD QualifyPath(LPSTR path) {
  OFSTRUCT of;
  WORD found = 0;
  // A drive that is not ready fails the search instead of raising the critical-error box.
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  if (OpenFile(path, &of, OF_EXIST | OF_SHARE_DENY_NONE) != HFILE_ERROR) {
    OemToAnsi(of.szPathName, path);
    found = 1;
  }
  SetErrorMode(previous);
  return found;
}

// Paths here are POSIX paths: "/" separates, and a "C:" in front names the drive. A ":" or a
// "\" further on is part of a name.
LPSTR FileNamePart(LPSTR path) {
  LPSTR name = path;
  if (path[0] && path[1] == ':') name = path + 2;
  for (LPSTR p = path; *p; ++p)
    if (*p == '/') name = p + 1;
  return name;
}
