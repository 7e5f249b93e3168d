// Directory listings for LB_DIR, DlgDirList and DlgDirSelect. Linux has no drive letters: the
// "drives" are a few roots (/, the home directory, mounted removable media), listed as
// "[-label-]" entries that read back as their directory.
#pragma once
#include <string>
#include <vector>

#include "win16/wintypes.h"

namespace win16::user::controls {

struct DriveRoot {
  std::string label;  // shown as "[-label-]"
  std::string path;
};
std::vector<DriveRoot> DriveRoots();

// The list box entries for `request` (a pattern such as "*.wav", optionally behind a directory)
// and the DDL_ attributes: file names, "[dir]" entries and "[-label-]" drives. False when the
// directory cannot be read.
bool ListDirectory(const std::string& request, UINT attrs, std::vector<std::string>* out);

// Whether `pattern` matches `name` as the DOS file search would: without regard to case,
// "*.*" matching every name.
bool MatchesPattern(const std::string& pattern, const std::string& name);

}  // namespace win16::user::controls
