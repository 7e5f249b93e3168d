#include "drivers/desktop/props.h"

#include <cstring>

namespace win16::drv::x11 {

namespace {

size_t UpToNul(const char* data, size_t size) {
  if (!data) return 0;
  const void* nul = memchr(data, 0, size);
  return nul ? size_t(static_cast<const char*>(nul) - data) : size;
}

}  // namespace

std::string ClassOfWmClass(const char* data, size_t size) {
  size_t first = UpToNul(data, size);
  std::string instance(data ? data : "", first);
  if (first + 1 < size) {
    std::string cls = Latin1ToUtf8(data + first + 1, size - first - 1);
    if (!cls.empty()) return cls;
  }
  return Latin1ToUtf8(instance.data(), instance.size());
}

std::string Latin1ToUtf8(const char* data, size_t size) {
  std::string out;
  size_t n = UpToNul(data, size);
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(data[i]);
    size_t need = c < 0x80 ? 1 : 2;
    if (out.size() + need > kMaxText) break;
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string CleanUtf8(const char* data, size_t size) {
  std::string out;
  size_t n = UpToNul(data, size);
  size_t i = 0;
  while (i < n) {
    auto c = static_cast<unsigned char>(data[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = len > 0 && i + len <= n;
    for (size_t k = 1; valid && k < len; ++k)
      valid = (static_cast<unsigned char>(data[i + k]) & 0xC0) == 0x80;
    if (valid && len == 2 && c < 0xC2) valid = false;  // overlong
    if (!valid) len = 1;
    if (out.size() + (valid ? len : 1) > kMaxText) break;
    if (valid)
      out.append(data + i, len);
    else
      out += '?';
    i += len;
  }
  return out;
}

bool MotifWantsDecorations(const long* items, size_t count) {
  constexpr unsigned long kDecorationsFlag = 1UL << 1;
  if (!items || count < 3) return true;
  if (!(static_cast<unsigned long>(items[0]) & kDecorationsFlag)) return true;
  return items[2] != 0;
}

int SanePid(long value) {
  constexpr long kMaxPid = 1L << 22;  // the kernel's pid_max ceiling
  return value > 0 && value <= kMaxPid ? int(value) : 0;
}

}  // namespace win16::drv::x11
