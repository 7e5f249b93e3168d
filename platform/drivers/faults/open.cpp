#include <sstream>

#include "drivers/faults/sources.h"

namespace win16::faults {

std::vector<std::unique_ptr<Source>> OpenSources(const char* spec, Sink sink) {
  std::string list = spec && *spec ? spec : "self,journal,kmsg";
  auto gate = std::make_shared<Gate>();
  std::vector<std::unique_ptr<Source>> sources;
  std::istringstream names(list);
  std::string name;
  while (std::getline(names, name, ',')) {
    std::unique_ptr<Source> source;
    if (name == "self")
      source = OpenSelfSource(sink);
    else if (name == "journal")
      source = OpenJournalSource(sink, gate);
    else if (name == "kmsg")
      source = OpenKmsgSource(sink, gate);
    else if (name.rfind("file:", 0) == 0 && name.size() > 5)
      source = OpenFileSource(sink, gate, name.substr(5));
    if (source) sources.push_back(std::move(source));
  }
  return sources;
}

}  // namespace win16::faults
