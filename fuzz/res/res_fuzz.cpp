// Any bytes as a .res image: the reader stops at the first broken record, and every resource
// it reports lies inside the image.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kernel/resfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<win16::res::Entry> entries;
  win16::res::Parse(data, size, &entries);
  for (const auto& e : entries) {
    if (e.data < data || e.data + e.size > data + size) abort();
    // String tables are read as UTF-16 by LoadString.
    win16::res::Utf16ToUtf8(e.data, e.size / 2);
  }
  return 0;
}
