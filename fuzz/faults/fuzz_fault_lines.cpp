// One recorded line, read the way the file source reads it: a journal JSON line or a kernel
// log line. Whatever is found must be a sane fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "drivers/faults.h"

using namespace win16::faults;

namespace {
void Check(int pid, uint16_t interrupt) {
  if (pid <= 0 || (interrupt != 0 && interrupt != 6 && interrupt != 13)) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (auto k = ParseKernelLine(line)) Check(k->pid, k->interrupt);
  if (auto fields = ParseJournalJson(line)) {
    if (auto j = ParseJournalEntry(*fields)) Check(j->pid, j->interrupt);
  }
  return 0;
}
