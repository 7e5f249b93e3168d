// What travels between station processes: one request frame, answered by one reply frame.
// Every field has a fixed size or a bounded length; a body that does not parse exactly is
// refused.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "station/station.h"

namespace win16::station::proto {

constexpr uint8_t kVersion = 1;
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxEntries = 2048;

enum class Kind : uint8_t {
  Call = 1,    // op on hwnd with a, b, c
  Find,        // text = class (when hasText), text2 = title (when hasText2)
  List,        // the process's top-level windows
  Children,    // every descendant of hwnd
  Press,       // a = control id in dialog hwnd
  Click,       // a, b = client point of hwnd
  Type,        // text typed into hwnd
  Key,         // a = virtual key pressed and released in hwnd
  Screenshot,  // text = PNG path
  Service,     // service = id, text = payload
  Items,       // the items of list box hwnd from index a on
  SelectItem,  // b clicks on item a (or, when hasText, the item whose text is text) of hwnd
  Last = SelectItem,
};

struct Request {
  Kind kind = Kind::Call;
  Op op = Op::IsWindow;
  uint16_t hwnd = 0;
  int32_t a = 0, b = 0, c = 0;
  uint8_t service = 0;
  bool hasText = false, hasText2 = false;
  std::string text, text2;
};

struct Entry {
  uint16_t hwnd = 0;
  int32_t id = 0;
  uint32_t flags = 0;  // WindowFlag bits
  std::string className, text;
};

struct Reply {
  bool ok = false;
  int32_t result = 0;
  uint32_t pid = 0;
  std::string text;
  std::vector<Entry> entries;
};

std::string Encode(const Request& request);
std::string Encode(const Reply& reply);
bool Decode(std::string_view body, Request* request);
bool Decode(std::string_view body, Reply* reply);

const char* KindName(Kind kind);

}  // namespace win16::station::proto
