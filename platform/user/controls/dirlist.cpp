#include "user/controls/dirlist.h"

#include "kernel/dirs.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::user::controls {

namespace {

using kernel::DirEntry;
using kernel::EntryKind;

bool Hidden(const std::string& name) { return name[0] == '.'; }

// As DOS's file search: without DDL_EXCLUSIVE every file is found, read-only ones too; with it
// only files that carry one of the attributes asked for.
bool WantFile(UINT attrs, const std::string& path, bool hidden) {
  if (hidden && !(attrs & DDL_HIDDEN)) return false;
  if (!(attrs & DDL_EXCLUSIVE)) return true;
  if (attrs & DDL_ARCHIVE) return true;
  if ((attrs & DDL_HIDDEN) && hidden) return true;
  return (attrs & DDL_READONLY) && kernel::IsReadOnly(path);
}

}  // namespace

bool ListDirectory(const std::string& request, UINT attrs, std::vector<std::string>* out) {
  size_t slash = request.rfind('/');
  std::string dir = slash == std::string::npos ? "." : request.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? request : request.substr(slash + 1);
  if (pattern.empty()) pattern = "*.*";
  std::vector<DirEntry> entries;
  if (!kernel::ListDirectory(dir, &entries)) return false;
  // A name is offered only when a program can open it: its full path fits an OFSTRUCT.
  std::string full = kernel::AbsolutePath(dir);
  long room = long(OFS_MAXPATHNAME) - 1 - long(full == "/" ? 1 : full.size() + 1);
  std::string prefix = dir.back() == '/' ? dir : dir + "/";
  for (const DirEntry& e : entries) {
    if (long(e.name.size()) > room) continue;
    bool hidden = Hidden(e.name);
    if (e.kind == EntryKind::Directory) {
      // Directories are listed whatever the pattern, so that the user can move on.
      if ((attrs & DDL_DIRECTORY) && (!hidden || (attrs & DDL_HIDDEN)))
        out->push_back("[" + e.name + "]");
    } else if (kernel::MatchesPattern(pattern, e.name) &&
               WantFile(attrs, prefix + e.name, hidden)) {
      out->push_back(e.name);
    }
  }
  if ((attrs & DDL_DIRECTORY) && full != "/") out->push_back("[..]");
  if (attrs & DDL_DRIVES)
    for (const kernel::DriveRoot& root : kernel::DriveRoots())
      out->push_back("[-" + root.label + "-]");
  return true;
}

std::string DriveOfEntry(const std::string& entry) {
  size_t n = entry.size();
  if (n < 4 || entry.compare(0, 2, "[-") != 0 || entry.compare(n - 2, 2, "-]") != 0) return "";
  std::string label = entry.substr(2, n - 4);
  for (const kernel::DriveRoot& root : kernel::DriveRoots())
    if (root.label == label) return root.path;
  return "";
}

}  // namespace win16::user::controls
