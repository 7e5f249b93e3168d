// The sound file browser's services for the program's current drive and directory, which is
// always the directory the sound file list shows.
#pragma once
#include <windows.h>

int GetCurrentDir(LPSTR buffer);
int ChangeDir(LPCSTR path);
