// The fault sources, one file each; OpenSources picks among them. Each returns nullptr when its
// place cannot be watched here.
#pragma once
#include <memory>
#include <string>

#include "drivers/faults.h"
#include "drivers/faults/reader.h"

namespace win16::faults {

std::unique_ptr<Source> OpenSelfSource(const Sink& sink);
std::unique_ptr<Source> OpenKmsgSource(const Sink& sink);
std::unique_ptr<Source> OpenJournalSource(const Sink& sink);
std::unique_ptr<Source> OpenFileSource(const Sink& sink, const std::string& path);

}  // namespace win16::faults
