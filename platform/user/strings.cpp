// The USER string helpers. Text is 8-bit: ASCII letters fold, every other byte (UTF-8
// sequences included) is kept and compared as it is, so paths stay byte-exact.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "win16/user.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

int Sign(int v) { return (v > 0) - (v < 0); }

// wsprintf writes at most this many bytes, the terminating NUL included.
constexpr size_t kPrintfLimit = 1024;

void Pad(std::string* out, size_t count, char fill) { out->append(count, fill); }

// One conversion: flags, width and precision already parsed; `body` is the converted text
// without sign or prefix.
void Emit(std::string* out, std::string body, const char* prefix, bool left, bool zero, int width) {
  size_t len = body.size() + strlen(prefix);
  size_t pad = width > 0 && size_t(width) > len ? size_t(width) - len : 0;
  if (left) {
    out->append(prefix).append(body);
    Pad(out, pad, ' ');
  } else if (zero) {
    out->append(prefix);
    Pad(out, pad, '0');
    out->append(body);
  } else {
    Pad(out, pad, ' ');
    out->append(prefix).append(body);
  }
}

std::string Digits(unsigned long value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  do s.insert(s.begin(), digits[value % base]);
  while (value /= base);
  return s;
}

}  // namespace

namespace {

// The order of Windows' own (English) sort: other characters in their code order, the bytes
// above 127 among them, then the digits, then the letters without regard to case.
int Weight(char c) {
  uint8_t u = uint8_t(Upper(c));
  if (u >= 'A' && u <= 'Z') return 512 + u;
  if (u >= '0' && u <= '9') return 256 + u;
  return u;
}

}  // namespace

// Windows orders words as a dictionary does: by the sort's weights without regard to case
// first, and only then upper case before lower case ("Aaa" < "aaa" < "Aab").
int WINAPI lstrcmp(LPCSTR a, LPCSTR b) {
  if (!a) a = "";
  if (!b) b = "";
  int folded = lstrcmpi(a, b);
  if (folded != 0) return folded;
  for (; *a && *a == *b; ++a, ++b) {
  }
  if (*a == *b) return 0;
  bool aLower = *a >= 'a' && *a <= 'z';
  return aLower ? 1 : -1;
}

int WINAPI lstrcmpi(LPCSTR a, LPCSTR b) {
  if (!a) a = "";
  if (!b) b = "";
  for (; *a && Weight(*a) == Weight(*b); ++a, ++b) {
  }
  // The terminator weighs 0: a string sorts before its longer continuations.
  return Sign((*a ? Weight(*a) : 0) - (*b ? Weight(*b) : 0));
}

namespace {

// The integer conversions take an int, as Windows' did; the "l" forms a 32-bit LONG or DWORD.
int Format(LPSTR buffer, LPCSTR format, va_list args) {
  if (!buffer) return 0;
  std::string out;
  for (const char* p = format ? format : ""; *p && out.size() < kPrintfLimit; ++p) {
    if (*p != '%') {
      out.push_back(*p);
      continue;
    }
    const char* start = p++;
    bool left = false, zero = false, alt = false;
    for (;; ++p) {
      if (*p == '-')
        left = true;
      else if (*p == '0')
        zero = true;
      else if (*p == '#')
        alt = true;
      else
        break;
    }
    int width = 0, precision = -1;
    while (*p >= '0' && *p <= '9') width = std::min(width * 10 + (*p++ - '0'), int(kPrintfLimit));
    if (*p == '.') {
      precision = 0;
      for (++p; *p >= '0' && *p <= '9';)
        precision = std::min(precision * 10 + (*p++ - '0'), int(kPrintfLimit));
    }
    bool isLong = *p == 'l' || *p == 'L';
    if (isLong) ++p;
    switch (*p) {
      case 'd':
      case 'i': {
        long v = isLong ? long(va_arg(args, int32_t)) : long(va_arg(args, int));
        unsigned long magnitude = v < 0 ? 0ul - (unsigned long)v : (unsigned long)v;
        Emit(&out, Digits(magnitude, 10, false), v < 0 ? "-" : "", left, zero, width);
        break;
      }
      case 'u':
        Emit(&out, Digits(isLong ? va_arg(args, uint32_t) : va_arg(args, unsigned), 10, false), "",
             left, zero, width);
        break;
      case 'x':
      case 'X': {
        unsigned long v = isLong ? va_arg(args, uint32_t) : va_arg(args, unsigned);
        const char* prefix = alt && v ? (*p == 'x' ? "0x" : "0X") : "";
        Emit(&out, Digits(v, 16, *p == 'X'), prefix, left, zero, width);
        break;
      }
      case 'c': Emit(&out, std::string(1, char(va_arg(args, int))), "", left, false, width); break;
      case 's': {
        const char* s = va_arg(args, const char*);
        std::string text = s ? s : "(null)";
        if (precision >= 0 && text.size() > size_t(precision)) text.resize(size_t(precision));
        Emit(&out, text, "", left, false, width);
        break;
      }
      case '%': out.push_back('%'); break;
      default:  // not a conversion: copied as it stands
        out.append(start, size_t(p - start) + (*p ? 1 : 0));
        if (!*p) --p;
        break;
    }
  }
  if (out.size() > kPrintfLimit - 1) out.resize(kPrintfLimit - 1);
  memcpy(buffer, out.c_str(), out.size() + 1);
  return int(out.size());
}

}  // namespace

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int n = Format(buffer, format, args);
  va_end(args);
  return n;
}

// A "string" whose high word is 0 is one character in its low byte.
LPSTR WINAPI AnsiUpper(LPSTR str) {
  if (IS_INTRESOURCE(str)) return (LPSTR)(uintptr_t)(uint8_t)Upper(char((uintptr_t)str));
  for (char* p = str; *p; ++p) *p = Upper(*p);
  return str;
}

LPSTR WINAPI AnsiLower(LPSTR str) {
  if (IS_INTRESOURCE(str)) return (LPSTR)(uintptr_t)(uint8_t)Lower(char((uintptr_t)str));
  for (char* p = str; *p; ++p) *p = Lower(*p);
  return str;
}

// The next character: a whole UTF-8 sequence is one character.
LPSTR WINAPI AnsiNext(LPCSTR str) {
  if (!str || !*str) return (LPSTR)str;
  const char* p = str + 1;
  while ((uint8_t(*p) & 0xC0) == 0x80) ++p;
  return (LPSTR)p;
}

// The OEM and ANSI sets are one and the same 8-bit text here.
void WINAPI OemToAnsi(LPCSTR oem, LPSTR ansi) {
  if (oem && ansi && oem != ansi) memmove(ansi, oem, strlen(oem) + 1);
}

void WINAPI AnsiToOem(LPCSTR ansi, LPSTR oem) { OemToAnsi(ansi, oem); }
