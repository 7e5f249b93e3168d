// DlgDirList and DlgDirSelect: a list box of files, directories and drives that follows the
// current directory, and reading the chosen entry back as a name to open or a place to go.
#include <cstring>

#include "kernel/dirs.h"
#include "user/controls/control_util.h"
#include "user/controls/dirlist.h"
#include "user/dialog/dialog.h"

using namespace win16::user;
namespace kernel = win16::kernel;

namespace {

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The longest name DlgDirSelect writes, the terminator not counted: a full path fits the
// 256-byte buffers programs keep paths in.
constexpr size_t kSelectMax = 255;

int TextWidth(HDC hdc, const std::string& text) {
  return LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size())));
}

// The directory as the label can show it: whole when it fits, else its last components
// behind "...", since the end of a path tells most.
std::string FittedPath(HWND label, const std::string& path) {
  RECT rc;
  GetClientRect(label, &rc);
  int width = rc.right - rc.left;
  HDC hdc = GetDC(label);
  HGDIOBJ old = controls::UseFont(hdc, HFONT(SendMessage(label, WM_GETFONT, 0, 0)));
  std::string shown = path;
  for (size_t from = 1; TextWidth(hdc, shown) > width;) {
    size_t slash = path.find('/', from);
    if (slash == std::string::npos) break;
    shown = "..." + path.substr(slash);
    from = slash + 1;
  }
  SelectObject(hdc, old);
  ReleaseDC(label, hdc);
  return shown;
}

}  // namespace

int WINAPI DlgDirList(HWND dlg, LPSTR pathPattern, int idListBox, int idStaticPath, UINT fileType) {
  if (!IsWindow(dlg) || !pathPattern) return FALSE;
  std::string request = pathPattern, dir, pattern;
  if (!request.empty() && !HasWildcard(request) && kernel::IsDirectory(request)) {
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
  if (!dir.empty() && !kernel::ChangeDirectory(dir)) return FALSE;
  // The caller's buffer gets the pattern alone, as Windows leaves it.
  if (pattern.size() <= request.size()) std::strcpy(pathPattern, pattern.c_str());
  if (idListBox) {
    HWND list = GetDlgItem(dlg, idListBox);
    if (!list) return FALSE;
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_DIR, WPARAM(fileType & ~DDL_POSTMSGS), LPARAM(pattern.c_str()));
  }
  if (HWND label = idStaticPath ? GetDlgItem(dlg, idStaticPath) : 0)
    SetWindowText(label, FittedPath(label, kernel::CurrentDirectory()).c_str());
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
  if (std::string drive = controls::DriveOfEntry(text); !drive.empty()) {
    out = drive;
  } else if (n >= 2 && text.front() == '[' && text.back() == ']') {
    out = text.substr(1, n - 2) + "/";
    // A name such as "c:x" would read as a drive and a path.
    if (out.size() > 1 && out[1] == ':') out = "./" + out;
  } else {
    out = text;
    if (out.find('.') == std::string::npos) out += '.';
    place = FALSE;
  }
  if (out.size() > kSelectMax) out.resize(kSelectMax);
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return place;
}
