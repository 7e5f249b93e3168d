// From a sound's name to its file: a [sounds] entry of win.ini first, else the file search.
#pragma once
#include <string>

#include "kernel/files.h"

namespace win16::mm {

// The file of the [sounds] entry `key` ("file,description"), or "" when there is none.
std::string SoundsEntry(const char* key);
// The path of the sound `name`, or "" when it cannot be found. `tried` receives the file
// name that was looked for, for the record.
// `found` receives the file's status where the search took it (kind Missing where it did not).
std::string FindSound(const char* name, std::string* tried, kernel::FileStatus* found = nullptr);

}  // namespace win16::mm
