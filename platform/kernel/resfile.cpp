#include "kernel/resfile.h"

#include <cstring>

namespace win16::res {

namespace {

uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
size_t AlignUp4(size_t n) { return (n + 3) & ~size_t(3); }

// Reads a type or name field at header[*pos]; false when it runs past `end`.
bool ReadId(const uint8_t* header, size_t end, size_t* pos, Id* id) {
  if (*pos + 2 > end) return false;
  if (ReadU16(header + *pos) == 0xFFFF) {
    if (*pos + 4 > end) return false;
    id->isOrdinal = true;
    id->ordinal = ReadU16(header + *pos + 2);
    *pos += 4;
    return true;
  }
  size_t start = *pos;
  while (true) {
    if (*pos + 2 > end) return false;
    uint16_t unit = ReadU16(header + *pos);
    *pos += 2;
    if (unit == 0) break;
  }
  id->isOrdinal = false;
  id->name = AsciiUpper(Utf16ToUtf8(header + start, (*pos - start) / 2 - 1));
  return true;
}

void AppendUtf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(char(cp));
  } else if (cp < 0x800) {
    out->push_back(char(0xC0 | cp >> 6));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(char(0xE0 | cp >> 12));
    out->push_back(char(0x80 | (cp >> 6 & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(char(0xF0 | cp >> 18));
    out->push_back(char(0x80 | (cp >> 12 & 0x3F)));
    out->push_back(char(0x80 | (cp >> 6 & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

std::string Utf16ToUtf8(const uint8_t* units, size_t count) {
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t u = ReadU16(units + 2 * i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < count) {
      uint32_t low = ReadU16(units + 2 * (i + 1));
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(&out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(&out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
  }
  return out;
}

bool Parse(const uint8_t* image, size_t size, std::vector<Entry>* out) {
  size_t offset = 0;
  while (offset < size) {
    if (size - offset < 8) return false;
    const uint8_t* record = image + offset;
    uint32_t dataSize = ReadU32(record);
    uint32_t headerSize = ReadU32(record + 4);
    // The fixed fields after the two ids: version, flags, language, version, characteristics.
    if (headerSize < 8 + 4 + 4 + 16 || headerSize > size - offset ||
        dataSize > size - offset - headerSize)
      return false;
    Entry entry;
    size_t pos = 8;
    if (!ReadId(record, headerSize, &pos, &entry.type)) return false;
    if (!ReadId(record, headerSize, &pos, &entry.name)) return false;
    pos = AlignUp4(pos);
    if (pos + 16 > headerSize) return false;
    entry.language = ReadU16(record + pos + 6);
    entry.data = record + headerSize;
    entry.size = dataSize;
    // The leading empty record (type 0) only marks the file as a 32-bit resource file.
    if (!(entry.type.isOrdinal && entry.type.ordinal == 0)) out->push_back(std::move(entry));
    offset += AlignUp4(size_t(headerSize) + dataSize);
  }
  return true;
}

Id IdFromArgument(const char* arg) {
  Id id;
  if (((uintptr_t)arg >> 16) == 0) {
    id.ordinal = uint16_t((uintptr_t)arg);
    return id;
  }
  if (arg[0] == '#' && arg[1] != '\0') {
    unsigned value = 0;
    const char* p = arg + 1;
    while (*p >= '0' && *p <= '9' && value <= 0xFFFF) value = value * 10 + unsigned(*p++ - '0');
    if (*p == '\0' && value <= 0xFFFF) {
      id.ordinal = uint16_t(value);
      return id;
    }
  }
  id.isOrdinal = false;
  id.name = AsciiUpper(arg);
  return id;
}

}  // namespace win16::res
