#include "user/controls/dirlist.h"

#include <dirent.h>
#include <fnmatch.h>
#include <cstring>
#include <sys/stat.h>

#include "drivers/host.h"
#include "win16/user.h"

namespace win16::user::controls {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Removable media mount under /media/USER or /run/media/USER.
void AddMedia(const std::string& base, std::vector<DriveRoot>* roots) {
  DIR* dir = opendir(base.c_str());
  if (!dir) return;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = base + "/" + name;
    if (IsDirectory(path)) roots->push_back({name, path});
  }
  closedir(dir);
}

}  // namespace

std::vector<DriveRoot> DriveRoots() {
  std::vector<DriveRoot> roots{{"/", "/"}};
  const char* home = host::Env("HOME");
  if (home && *home == '/' && IsDirectory(home)) roots.push_back({"~", home});
  if (const char* user = host::Env("USER"); user && *user && !std::strchr(user, '/')) {
    AddMedia(std::string("/media/") + user, &roots);
    AddMedia(std::string("/run/media/") + user, &roots);
  }
  return roots;
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

bool ListDirectory(const std::string& request, UINT attrs, std::vector<std::string>* out) {
  size_t slash = request.rfind('/');
  std::string dirPath = slash == std::string::npos ? "." : request.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? request : request.substr(slash + 1);
  if (pattern.empty()) pattern = "*.*";
  DIR* dir = opendir(dirPath.c_str());
  if (!dir) return false;
  bool files = !(attrs & DDL_EXCLUSIVE);
  bool atRoot = IsDirectory(dirPath) && [&] {
    struct stat a, b;
    return stat(dirPath.c_str(), &a) == 0 && stat("/", &b) == 0 && a.st_ino == b.st_ino &&
           a.st_dev == b.st_dev;
  }();
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == ".") continue;
    bool hidden = name[0] == '.' && name != "..";
    if (hidden && !(attrs & DDL_HIDDEN)) continue;
    struct stat st;
    if (stat((dirPath + "/" + name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!(attrs & DDL_DIRECTORY)) continue;
      if (name == ".." ? atRoot : !MatchesPattern(pattern, name)) continue;
      out->push_back("[" + name + "]");
    } else if (S_ISREG(st.st_mode)) {
      // A file its owner may not write is read-only, as the DOS attribute would say.
      bool readOnly = !(st.st_mode & S_IWUSR);
      bool wanted = readOnly ? (attrs & DDL_READONLY) != 0 : files;
      if (wanted && MatchesPattern(pattern, name)) out->push_back(name);
    }
  }
  closedir(dir);
  if (attrs & DDL_DRIVES)
    for (const DriveRoot& root : DriveRoots()) out->push_back("[-" + root.label + "-]");
  return true;
}

}  // namespace win16::user::controls
