// GetCurrentDir and ChangeDir through the DOS services. The text reads C:/ at the root and
// C:/home/user/sounds below it.
// FIXME: interim; the sound file browser provides these in curdir.cpp.
#include "app/globals.h"
#include "dialog/browser.h"

int GetCurrentDir(LPSTR buffer) {
  int drive = DOS3GetCurrentDrive();
  buffer[0] = (char)('A' + drive);
  buffer[1] = ':';
  buffer[2] = '/';
  buffer[3] = 0;
  return (int)DOS3GetCurrentDirectory(drive + 1, buffer + 3, TEXTSIZE - 3);
}

int ChangeDir(LPCSTR path) {
  if (path[0] && path[1] == ':') {
    char letter = path[0];
    int drive = (letter >= 'a' && letter <= 'z') ? letter - 'a' : letter - 'A';
    DOS3SetCurrentDrive(drive);
    if (DOS3GetCurrentDrive() != drive) return -1;
    path += 2;
  }
  if (*path && DOS3SetCurrentDirectory(path) != 0) return -1;
  return 0;
}
