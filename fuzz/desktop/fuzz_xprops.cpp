// Window properties written by other programs: every parser must stay inside its bytes and
// give bounded, well-formed UTF-8 text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/desktop/props.h"

using namespace win16::drv::x11;

namespace {

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!len || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

void CheckText(const std::string& s) {
  if (s.size() > kMaxText || !ValidUtf8(s) || s.find('\0') != std::string::npos) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exact-size copies, so the sanitizer sees any read past the property's end.
  std::vector<char> bytes(data, data + size);
  const char* p = bytes.empty() ? nullptr : bytes.data();
  CheckText(ClassOfWmClass(p, bytes.size()));
  CheckText(Latin1ToUtf8(p, bytes.size()));
  CheckText(CleanUtf8(p, bytes.size()));
  std::vector<long> longs(size / sizeof(long));
  if (!longs.empty()) memcpy(longs.data(), data, longs.size() * sizeof(long));
  MotifWantsDecorations(longs.empty() ? nullptr : longs.data(), longs.size());
  for (long v : longs) {
    int pid = SanePid(v);
    if (pid < 0 || (pid && pid != v)) abort();
  }
  return 0;
}
