#include <sstream>

#include "drivers/driver.h"
#include "drivers/faults/sources.h"

namespace win16::faults {

const FaultDriver kSelfFaults = {
    .name = "self",
    .bootstrap = [](const Sink& sink, const std::string&) { return OpenSelfSource(sink); },
};
const FaultDriver kJournalFaults = {
    .name = "journal",
    .bootstrap = [](const Sink& sink, const std::string&) { return OpenJournalSource(sink); },
};
const FaultDriver kKmsgFaults = {
    .name = "kmsg",
    .bootstrap = [](const Sink& sink, const std::string&) { return OpenKmsgSource(sink); },
};
const FaultDriver kFileFaults = {
    .name = "file",
    .bootstrap = [](const Sink& sink, const std::string& path) -> std::unique_ptr<Source> {
      return path.empty() ? nullptr : OpenFileSource(sink, path);
    },
};

namespace {

// "none" names no driver: it opens nothing.
const FaultDriver* const kFaultDrivers[] = {&kSelfFaults, &kJournalFaults, &kKmsgFaults,
                                            &kFileFaults};

}  // namespace

std::vector<std::unique_ptr<Source>> OpenSources(const char* names, Sink sink) {
  std::string list = names && *names ? names : "self,journal,kmsg";
  std::vector<std::unique_ptr<Source>> sources;
  std::istringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    drv::DriverChoice choice = drv::ParseDriverChoice(item.c_str(), "");
    const FaultDriver* driver = drv::FindDriver<FaultDriver>(kFaultDrivers, choice.name);
    if (!driver) continue;
    if (auto source = driver->bootstrap(sink, choice.arg)) sources.push_back(std::move(source));
  }
  return sources;
}

}  // namespace win16::faults
