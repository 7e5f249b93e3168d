#include "kernel/nocase.h"

namespace win16 {

static int Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

int CompareNoCaseN(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    int x = Lower(a[i]), y = Lower(b[i]);
    if (x != y || x == 0) return x - y;
  }
  return 0;
}

int CompareNoCase(const char* a, const char* b) { return CompareNoCaseN(a, b, size_t(-1)); }

}  // namespace win16
