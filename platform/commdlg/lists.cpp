// The open-file dialog's lists for the current directory: the files that match the filter,
// the directory list (the open folders from the drive's root down, then the sub-directories)
// and the drive list. Linux has no drive letters: the drives are the kernel's drive roots (/, the
// home directory, removable media), and the directory lies on the deepest one.
#include <algorithm>

#include "commdlg/filedlg.h"
#include "kernel/dirs.h"
#include "kernel/dirscan.h"

namespace win16::commdlg {
namespace {

bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// In the order list boxes sort in.
void SortNoCase(std::vector<std::string>* names) {
  std::stable_sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
    return lstrcmpi(a.c_str(), b.c_str()) < 0;
  });
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

bool Within(const std::string& root, const std::string& dir) {
  if (root == "/") return true;
  return dir.compare(0, root.size(), root) == 0 &&
         (dir.size() == root.size() || dir[root.size()] == '/');
}

std::string DriveText(const Drive& d) {
  return d.label == d.path ? d.label : d.label + "  " + d.path;
}

void FillDrives(FileDialog& fd, const std::vector<Drive>& drives, int current) {
  HWND list = GetDlgItem(fd.dlg, cmb2);
  if (!list) return;
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < drives.size(); ++i) {
    std::string text = DriveText(drives[i]);
    int at = int(SendMessage(list, CB_ADDSTRING, 0, LPARAM(text.c_str())));
    if (at >= 0) SendMessage(list, CB_SETITEMDATA, WPARAM(at), LPARAM(i));
    if (int(i) == current) SendMessage(list, CB_SETCURSEL, WPARAM(at), 0);
  }
  // A sorted list moves items after the one selected: select by data once all are in.
  int count = int(SendMessage(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (int(SendMessage(list, CB_GETITEMDATA, WPARAM(i), 0)) == current)
      SendMessage(list, CB_SETCURSEL, WPARAM(i), 0);
}

void FillDirectories(FileDialog& fd, const std::string& cwd, const Drive& drive) {
  HWND list = GetDlgItem(fd.dlg, lst2);
  fd.openDirs.clear();
  fd.openDirs.push_back(drive.path);
  std::string rest = cwd.substr(std::min(cwd.size(), drive.path == "/" ? 1 : drive.path.size()));
  for (size_t start = 0; start < rest.size();) {
    size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start)
      fd.openDirs.push_back(Join(fd.openDirs.back(), rest.substr(start, end - start)));
    start = end + 1;
  }
  if (!list) return;
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  // Inserted, not added: the tree keeps its order in a sorted list.
  for (size_t i = 0; i < fd.openDirs.size(); ++i) {
    const std::string& path = fd.openDirs[i];
    std::string label = i == 0 ? path : path.substr(path.find_last_of('/') + 1);
    int at = int(SendMessage(list, LB_INSERTSTRING, WPARAM(-1), LPARAM(label.c_str())));
    SendMessage(list, LB_SETITEMDATA, WPARAM(at), LPARAM(DWORD(i) | kOpenFolder));
  }
  std::vector<kernel::FileInfo> entries;
  std::vector<std::string> names;
  kernel::ReadDirectory(cwd, &entries);
  for (const kernel::FileInfo& e : entries)
    if (e.directory && !Hidden(e.name)) names.push_back(e.name);
  SortNoCase(&names);
  for (const std::string& name : names) {
    int at = int(SendMessage(list, LB_INSERTSTRING, WPARAM(-1), LPARAM(name.c_str())));
    SendMessage(list, LB_SETITEMDATA, WPARAM(at), LPARAM(DWORD(fd.openDirs.size())));
  }
  SendMessage(list, LB_SETCURSEL, WPARAM(fd.openDirs.size() - 1), 0);
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace

std::vector<Drive> Drives() {
  std::vector<Drive> out;
  // Real paths, as the current directory is one.
  for (const kernel::DriveRoot& root : kernel::DriveRoots()) {
    std::string real = kernel::RealPath(root.path);
    out.push_back({root.label, real.empty() ? root.path : real});
  }
  return out;
}

int DriveOf(const std::vector<Drive>& drives, const std::string& dir) {
  int best = -1;
  for (size_t i = 0; i < drives.size(); ++i)
    if (Within(drives[i].path, dir) &&
        (best < 0 || drives[i].path.size() > drives[size_t(best)].path.size()))
      best = int(i);
  return best;
}

void FillFileList(FileDialog& fd) {
  HWND list = GetDlgItem(fd.dlg, lst1);
  if (!list) return;
  std::string cwd = kernel::CurrentDirectory();
  std::vector<kernel::FileInfo> entries;
  std::vector<std::string> names;
  kernel::ReadDirectory(cwd, &entries);
  for (const kernel::FileInfo& e : entries)
    if (e.regular && !Hidden(e.name) && FileMatches(fd.patterns, cwd, e.name, e.executable))
      names.push_back(e.name);
  SortNoCase(&names);
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : names) SendMessage(list, LB_ADDSTRING, 0, LPARAM(name.c_str()));
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
}

void FillLists(FileDialog& fd) {
  std::string cwd = kernel::CurrentDirectory();
  SetDlgItemText(fd.dlg, stc1, cwd.c_str());
  std::vector<Drive> drives = Drives();
  int current = DriveOf(drives, cwd);
  FillDrives(fd, drives, current);
  FillDirectories(fd, cwd, current >= 0 ? drives[size_t(current)] : Drive{"/", "/"});
  FillFileList(fd);
}

std::string DirectoryOfItem(FileDialog& fd, int index) {
  HWND list = GetDlgItem(fd.dlg, lst2);
  if (!list || index < 0 || index >= int(SendMessage(list, LB_GETCOUNT, 0, 0))) return "";
  DWORD data = DWORD(SendMessage(list, LB_GETITEMDATA, WPARAM(index), 0));
  if (data & kOpenFolder) {
    size_t level = data & 0xFFFF;
    return level < fd.openDirs.size() ? fd.openDirs[level] : "";
  }
  int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0));
  std::string name(size_t(std::max(0, length)) + 1, '\0');
  SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(name.data()));
  name.resize(size_t(std::max(0, length)));
  return Join(kernel::CurrentDirectory(), name);
}

}  // namespace win16::commdlg
