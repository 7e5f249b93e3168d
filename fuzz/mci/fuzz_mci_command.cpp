// Command lines from outside: the parser must accept or refuse any bytes without reading past
// them, and what it accepts must hold together.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mmsystem/mci_parser.h"

using namespace win16::mci;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Command c;
  MCIERROR err = ParseCommand(text, &c);
  if (err) {
    if (err < MCIERR_BASE || err > MCIERR_BASE + 100) abort();
    return 0;
  }
  if (size > kMaxCommandLength) abort();
  if (c.name.empty() || c.name.size() > size) abort();
  if (c.verb == Verb::Open && (c.element.empty() || c.element.size() > size)) abort();
  if (c.from && c.to && c.verb != Verb::Play) abort();
  return 0;
}
