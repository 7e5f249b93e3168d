// Comparing names without regard to case, as Windows compares class, message, device and file
// names: ASCII letters only, whatever the host's locale says.
#pragma once
#include <cstddef>

namespace win16 {

int CompareNoCase(const char* a, const char* b);
int CompareNoCaseN(const char* a, const char* b, size_t n);

}  // namespace win16
