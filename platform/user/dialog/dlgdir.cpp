// DlgDirList and DlgDirSelect: a list box of files, directories and drives that follows the
// current directory, and reading the chosen entry back as a name to open or a place to go.
#include <unistd.h>

#include <cstring>
#include <sys/stat.h>

#include "user/controls/dirlist.h"
#include "user/dialog/dialog.h"

using namespace win16::user;

namespace {

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The longest name DlgDirSelect writes, the terminator not counted: the size of the
// buffers Windows programs pass for it.
constexpr size_t kSelectMax = 127;

}  // namespace

int WINAPI DlgDirList(HWND dlg, LPSTR pathPattern, int idListBox, int idStaticPath, UINT fileType) {
  if (!IsWindow(dlg) || !pathPattern) return FALSE;
  std::string request = pathPattern, dir, pattern;
  if (!request.empty() && !HasWildcard(request) && IsDirectory(request)) {
    dir = request;
    pattern = "*.*";
  } else {
    size_t slash = request.rfind('/');
    if (slash != std::string::npos) {
      dir = slash == 0 ? "/" : request.substr(0, slash);
      pattern = request.substr(slash + 1);
    } else {
      pattern = request;
    }
    if (pattern.empty()) pattern = "*.*";
  }
  if (!dir.empty() && chdir(dir.c_str()) != 0) return FALSE;
  // The caller's buffer gets the pattern alone, as Windows leaves it.
  if (pattern.size() <= request.size()) std::strcpy(pathPattern, pattern.c_str());
  if (idListBox) {
    HWND list = GetDlgItem(dlg, idListBox);
    if (!list) return FALSE;
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_DIR, WPARAM(fileType & ~DDL_POSTMSGS), LPARAM(pattern.c_str()));
  }
  if (idStaticPath) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) SetDlgItemText(dlg, idStaticPath, cwd);
  }
  return TRUE;
}

BOOL WINAPI DlgDirSelect(HWND dlg, LPSTR buffer, int idListBox) {
  HWND list = IsWindow(dlg) ? GetDlgItem(dlg, idListBox) : 0;
  if (!list || !buffer) return FALSE;
  int sel = int(SendMessage(list, LB_GETCURSEL, 0, 0));
  if (sel < 0) return FALSE;
  int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(sel), 0));
  if (length < 0) return FALSE;
  std::string text(size_t(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, WPARAM(sel), LPARAM(text.data()));
  text.resize(size_t(length));

  std::string out;
  BOOL place = TRUE;
  size_t n = text.size();
  if (n >= 4 && text.compare(0, 2, "[-") == 0 && text.compare(n - 2, 2, "-]") == 0) {
    std::string label = text.substr(2, n - 4);
    out = label;
    for (const controls::DriveRoot& root : controls::DriveRoots())
      if (root.label == label) out = root.path;
  } else if (n >= 2 && text.front() == '[' && text.back() == ']') {
    out = text.substr(1, n - 2) + "/";
  } else {
    out = text;
    if (out.find('.') == std::string::npos) out += '.';
    place = FALSE;
  }
  if (out.size() > kSelectMax) out.resize(kSelectMax);
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return place;
}
