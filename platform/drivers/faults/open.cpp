#include <sstream>

#include "drivers/faults/sources.h"

namespace win16::faults {

std::vector<std::unique_ptr<Source>> OpenSources(const char* names, Sink sink) {
  std::string list = names && *names ? names : "self,journal,kmsg";
  auto gate = std::make_shared<Gate>();
  std::vector<std::unique_ptr<Source>> sources;
  std::istringstream items(list);
  std::string name;
  while (std::getline(items, name, ',')) {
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
