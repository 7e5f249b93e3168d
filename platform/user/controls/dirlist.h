// The entries of directory lists (LB_DIR, DlgDirList): file names, "[dir]" entries and
// "[-label-]" drives. Linux has no drive letters: the drives are the kernel's drive roots,
// and a drive entry reads back as its directory.
#pragma once
#include <string>
#include <vector>

#include "win16/wintypes.h"

namespace win16::user::controls {

// The entries for `request` (a pattern such as "*.wav", optionally behind a directory) and
// the DDL_ attributes; false when the directory cannot be read.
bool ListDirectory(const std::string& request, UINT attrs, std::vector<std::string>* out);

// The directory a "[-label-]" entry stands for; empty when `entry` is no drive entry.
std::string DriveOfEntry(const std::string& entry);

}  // namespace win16::user::controls
