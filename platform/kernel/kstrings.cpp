// The KERNEL string helpers. A null argument fails (returns NULL or 0) instead of faulting.
#include <cstring>

#include "win16/kernel.h"

LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src) {
  if (!dest || !src) return nullptr;
  memmove(dest, src, strlen(src) + 1);
  return dest;
}

// Copies at most size - 1 characters and always terminates.
LPSTR WINAPI lstrcpyn(LPSTR dest, LPCSTR src, int size) {
  if (!dest || !src) return nullptr;
  if (size <= 0) return dest;
  size_t n = strnlen(src, size_t(size - 1));
  memmove(dest, src, n);
  dest[n] = '\0';
  return dest;
}

LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src) {
  if (!dest || !src) return nullptr;
  memmove(dest + strlen(dest), src, strlen(src) + 1);
  return dest;
}

int WINAPI lstrlen(LPCSTR str) { return str ? int(strlen(str)) : 0; }
