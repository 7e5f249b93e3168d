// Reader of compiled resource images (.res, as GNU windres writes them): a sequence of records,
// each a header naming its type and name (an ordinal or a UTF-16 string) followed by its bytes,
// every part DWORD-aligned. Other modules parse the bytes of dialogs and icons themselves.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win16::res {

// A resource type or name: an ordinal, or a string kept in upper case so that names compare
// without regard to case.
struct Id {
  bool isOrdinal = true;
  uint16_t ordinal = 0;
  std::string name;
  bool operator==(const Id&) const = default;
};

struct Entry {
  Id type, name;
  uint16_t language = 0;
  const uint8_t* data = nullptr;  // points into the image
  uint32_t size = 0;
};

// Parses `image`; false when it is malformed (the records before the fault are kept in *out).
bool Parse(const uint8_t* image, size_t size, std::vector<Entry>* out);

// The id a resource argument names: MAKEINTRESOURCE(n), "#n" or a name (case-insensitive).
Id IdFromArgument(const char* arg);

// UTF-16LE code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const uint8_t* units, size_t count);

// Upper-cases ASCII letters; other bytes (UTF-8 sequences included) stay as they are.
std::string AsciiUpper(std::string text);

}  // namespace win16::res
