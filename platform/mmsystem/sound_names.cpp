#include "mmsystem/sound_names.h"

#include "kernel/files.h"
#include "win16/kernel.h"

namespace win16::mm {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string FindFile(const std::string& name, kernel::FileStatus* found) {
  if (name.empty()) return {};
  // A name with a directory is checked there; OpenFile's path buffer is too short for
  // some of those.
  if (name.find('/') != std::string::npos)
    return kernel::IsRegularFile(name, found) ? name : std::string();
  OFSTRUCT of{};
  if (OpenFile(name.c_str(), &of, OF_EXIST) == HFILE_ERROR) return {};
  return of.szPathName;
}

}  // namespace

std::string SoundsEntry(const char* key) {
  char value[256] = "";
  if (GetProfileString("sounds", key, "", value, sizeof value) <= 0) return {};
  std::string entry = value;
  return Trim(entry.substr(0, entry.find(',')));
}

std::string FindSound(const char* name, std::string* tried, kernel::FileStatus* found) {
  std::string file = SoundsEntry(name);
  if (file.empty()) file = name;
  *tried = file;
  kernel::FileStatus own;
  if (!found) found = &own;
  *found = {};
  return FindFile(file, found);
}

}  // namespace win16::mm
