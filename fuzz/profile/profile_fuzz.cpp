// Any bytes as an initialization file: reading never fails, the text survives unchanged, and an
// edit does exactly what it says.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/profile.h"

using win16::profile::Document;

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

// The first byte picks names from the input's own sections and keys, so edits hit real lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  unsigned pick = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  Document doc(text);
  Check(doc.Text() == text);

  auto sections = doc.Sections();
  std::string section = sections.empty() ? "new" : sections[pick % sections.size()];
  auto keys = doc.Keys(section);
  std::string key = keys && !keys->empty() ? (*keys)[pick / 8 % keys->size()] : "Key";
  for (const auto& k : keys.value_or(std::vector<std::string>{})) doc.Get(section, k);

  if (!win16::profile::IsWritableSection(section) || !win16::profile::IsWritableKey(key)) return 0;
  const std::string value = "v\xff" + std::to_string(size);
  switch (pick % 3) {
    case 0:
      doc.Set(section, key, value);
      Check(Document(doc.Text()).Get(section, key) == value);
      break;
    case 1:
      doc.DeleteKey(section, key);
      Check(!Document(doc.Text()).Get(section, key));
      break;
    default:
      doc.DeleteSection(section);
      doc.DeleteSection(section);  // a later section of the same name
      break;
  }
  // Every other section is still there.
  auto after = Document(doc.Text()).Sections();
  Check(after.size() + 2 >= sections.size());
  return 0;
}
