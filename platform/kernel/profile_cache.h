// Profile files as parsed documents, kept while the file on disk stays the same: every call
// still sees the file as it is now, but an unchanged file costs one stat instead of a parse.
#pragma once
#include <memory>
#include <string>

#include "kernel/profile.h"

namespace win16::profile {

// Anything larger is no settings file: it is treated as unreadable and never written.
constexpr size_t kMaxProfileFile = size_t(64) << 20;

enum class FileState { Missing, Read, Unreadable };

struct Loaded {
  std::shared_ptr<const Document> doc;  // empty unless the file was read
  FileState state = FileState::Missing;
};

// The document of the file at `path` as it is now.
Loaded LoadProfile(const std::string& path);

}  // namespace win16::profile
