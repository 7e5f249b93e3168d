// The open-file dialog's procedure. The hook, when there is one, sees each message first and
// takes it by returning non-zero; WM_INITDIALOG reaches it after the dialog has set itself
// up, with the OPENFILENAME in lParam, so that it can change what the dialog shows.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "commdlg/filedlg.h"
#include "kernel/dirs.h"
#include "kernel/dirscan.h"
#include "kernel/nocase.h"

namespace win16::commdlg {
namespace {

std::unordered_map<HWND, FileDialog*> dialogs;
FileDialog* creating = nullptr;

FileDialog* Find(HWND dlg) {
  auto it = dialogs.find(dlg);
  if (it != dialogs.end()) return it->second;
  if (creating && !creating->dlg) {
    creating->dlg = dlg;
    dialogs[dlg] = creating;
    return creating;
  }
  return nullptr;
}

std::string Text(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  int length = ctl ? GetWindowTextLength(ctl) : 0;
  std::string text(size_t(length) + 1, '\0');
  if (ctl) GetWindowText(ctl, text.data(), length + 1);
  text.resize(size_t(length));
  return text;
}

std::string ListText(HWND list, int index) {
  int length = int(SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0));
  if (length < 0) return "";
  std::string text(size_t(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
  text.resize(size_t(length));
  return text;
}

std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(" \t"), last = s.find_last_not_of(" \t");
  return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

void FocusEdit(FileDialog& fd) {
  if (HWND edit = GetDlgItem(fd.dlg, edt1)) user::dialog::SetDlgFocus(fd.dlg, edit);
}

// The boxes Windows showed for a name that cannot be opened.
void Refuse(FileDialog& fd, const std::string& path, const char* what) {
  char title[256] = "";
  GetWindowText(fd.dlg, title, sizeof title);
  MessageBox(fd.dlg, (path + "\n" + what).c_str(), title, MB_OK | MB_ICONEXCLAMATION);
  FocusEdit(fd);
}
constexpr const char* kFileNotFound =
    "File not found.\nPlease verify the correct filename was given.";
constexpr const char* kPathNotFound =
    "Path does not exist.\nPlease verify the correct path was given.";

bool ChangeDirectory(FileDialog& fd, const std::string& path) {
  if (!kernel::ChangeDirectory(path)) {
    MessageBeep(0);
    return false;
  }
  FillLists(fd);
  SetDlgItemText(fd.dlg, edt1, fd.patterns.c_str());
  return true;
}

void ShowFilter(FileDialog& fd) {
  HWND list = GetDlgItem(fd.dlg, cmb1);
  if (!list) return;
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  for (const Filter& f : fd.filters) SendMessage(list, CB_ADDSTRING, 0, LPARAM(f.label.c_str()));
  SendMessage(list, CB_SETCURSEL, WPARAM(fd.filter), 0);
}

// A pattern typed into the name field becomes the custom filter, shown first in the list.
void UseTypedPattern(FileDialog& fd, const std::string& pattern) {
  fd.patterns = pattern;
  StoreCustomFilter(*fd.ofn, pattern);
  Filter custom{pattern, pattern};
  if (fd.hasCustom) {
    // A description the program gave stays; a custom filter without one shows its pattern.
    if (fd.filters[0].label != fd.filters[0].patterns) custom.label = fd.filters[0].label;
    fd.filters[0] = custom;
  } else {
    fd.filters.insert(fd.filters.begin(), custom);
    fd.hasCustom = true;
  }
  fd.filter = 0;
  ShowFilter(fd);
}

void ApplyFilter(FileDialog& fd, int index) {
  if (index < 0 || index >= int(fd.filters.size())) return;
  if (index == fd.filter && fd.patterns == fd.filters[size_t(index)].patterns) return;
  fd.filter = index;
  fd.patterns = fd.filters[size_t(index)].patterns;
  FillFileList(fd);
  SetDlgItemText(fd.dlg, edt1, fd.patterns.c_str());
}

void ChangeDrive(FileDialog& fd, int index) {
  HWND list = GetDlgItem(fd.dlg, cmb2);
  if (!list || index < 0) return;
  std::vector<Drive> drives = Drives();
  int drive = int(SendMessage(list, CB_GETITEMDATA, WPARAM(index), 0));
  if (drive < 0 || drive >= int(drives.size())) return;
  if (DriveOf(drives, kernel::CurrentDirectory()) == drive) return;
  if (!ChangeDirectory(fd, drives[size_t(drive)].path)) FillLists(fd);  // back to the drive in use
}

void OpenDirectoryItem(FileDialog& fd, int index) {
  std::string path = DirectoryOfItem(fd, index);
  if (!path.empty()) ChangeDirectory(fd, path);
}

// The chosen file goes back to the program: its path, name and extension offsets, title,
// read-only state and filter.
void Accept(FileDialog& fd, const std::string& path) {
  OPENFILENAME& ofn = *fd.ofn;
  if (path.size() + 1 > ofn.nMaxFile) {
    // Too small: the first word of the buffer tells the size it takes.
    if (ofn.nMaxFile >= 2) {
      WORD need = WORD(std::min<size_t>(path.size() + 1, 0xFFFF));
      ofn.lpstrFile[0] = char(need & 0xFF);
      ofn.lpstrFile[1] = char(need >> 8);
    }
    fd.error = FNERR_BUFFERTOOSMALL;
    EndDialog(fd.dlg, FALSE);
    return;
  }
  memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  size_t name = path.find_last_of('/') + 1;
  size_t dot = path.find_last_of('.');
  ofn.nFileOffset = UINT(name);
  ofn.nFileExtension = UINT(dot != std::string::npos && dot > name ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    std::string title = path.substr(name, ofn.nMaxFileTitle - 1);
    memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (!(ofn.Flags & OFN_HIDEREADONLY) && IsDlgButtonChecked(fd.dlg, chx1))
    ofn.Flags |= OFN_READONLY;
  if (ofn.lpstrDefExt &&
      win16::CompareNoCase(path.c_str() + ofn.nFileExtension, ofn.lpstrDefExt) != 0)
    ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  ofn.nFilterIndex = fd.hasCustom ? DWORD(fd.filter) : DWORD(fd.filter + 1);
  EndDialog(fd.dlg, TRUE);
}

// OK: the name field holds a pattern (list by it), a directory (go there) or a file.
void OnOk(FileDialog& fd) {
  HWND dirs = GetDlgItem(fd.dlg, lst2);
  if (dirs && GetFocus() == dirs) {  // Enter in the directory list opens the directory
    OpenDirectoryItem(fd, int(SendMessage(dirs, LB_GETCURSEL, 0, 0)));
    return;
  }
  std::string text = Trimmed(Text(fd.dlg, edt1));
  if (text.empty()) return;
  if (HasWildcard(text)) {
    size_t slash = text.find_last_of('/');
    std::string pattern = slash == std::string::npos ? text : text.substr(slash + 1);
    if (slash != std::string::npos) {
      std::string dir = kernel::AbsolutePath(slash == 0 ? "/" : text.substr(0, slash));
      if (!kernel::IsDirectory(dir) || !kernel::ChangeDirectory(dir))
        return Refuse(fd, dir, kPathNotFound);
    }
    UseTypedPattern(fd, pattern);
    FillLists(fd);
    SetDlgItemText(fd.dlg, edt1, pattern.c_str());
    FocusEdit(fd);
    return;
  }
  std::string full = kernel::AbsolutePath(text);
  if (kernel::IsDirectory(full)) {
    ChangeDirectory(fd, full);
    FocusEdit(fd);
    return;
  }
  size_t slash = full.find_last_of('/');
  std::string dir = slash == 0 ? "/" : full.substr(0, slash), name = full.substr(slash + 1);
  const OPENFILENAME& ofn = *fd.ofn;
  if (name.find('.') == std::string::npos && ofn.lpstrDefExt && *ofn.lpstrDefExt)
    name += std::string(".") + ofn.lpstrDefExt;
  bool mustExist = ofn.Flags & OFN_FILEMUSTEXIST;
  if (!kernel::IsDirectory(dir)) {
    if (mustExist || (ofn.Flags & OFN_PATHMUSTEXIST)) return Refuse(fd, dir, kPathNotFound);
  } else {
    dir = kernel::RealPath(dir);
  }
  std::string path = dir == "/" ? "/" + name : dir + "/" + name;
  // Names are found without regard to case, as a Windows program types them.
  std::string found = kernel::FindInDirectory(dir, name);
  if (!found.empty()) path = found;
  if (found.empty() && mustExist) return Refuse(fd, path, kFileNotFound);
  // A program is named by its real path, as the desktop names a running program.
  if (!found.empty() && kernel::IsProgramFile(path)) path = kernel::RealPath(path);
  Accept(fd, path);
}

LRESULT Command(FileDialog& fd, WPARAM id, LPARAM lParam) {
  WORD code = HIWORD(lParam);
  HWND ctl = HWND(LOWORD(lParam));
  switch (id) {
    case IDOK: OnOk(fd); return TRUE;
    case IDCANCEL: EndDialog(fd.dlg, FALSE); return TRUE;
    case pshHelp:
      if (fd.ofn->hwndOwner) {
        static UINT helpMessage = RegisterWindowMessage(HELPMSGSTRING);
        SendMessage(fd.ofn->hwndOwner, helpMessage, WPARAM(fd.dlg), LPARAM(fd.ofn));
      }
      return TRUE;
    case lst1: {
      if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return FALSE;
      HWND list = GetDlgItem(fd.dlg, lst1);
      int sel = int(SendMessage(list, LB_GETCURSEL, 0, 0));
      if (sel >= 0) SetDlgItemText(fd.dlg, edt1, ListText(list, sel).c_str());
      if (code == LBN_DBLCLK && sel >= 0) {
        HWND ok = GetDlgItem(fd.dlg, IDOK);
        SendMessage(fd.dlg, WM_COMMAND, IDOK, MAKELPARAM(ok, BN_CLICKED));
      }
      return TRUE;
    }
    case lst2:
      if (code == LBN_DBLCLK)
        OpenDirectoryItem(fd, int(SendMessage(GetDlgItem(fd.dlg, lst2), LB_GETCURSEL, 0, 0)));
      return TRUE;
    case cmb1:
    case cmb2: {
      // A choice counts once the list is up again; arrows on the closed list count at once.
      bool closed = !SendMessage(ctl, CB_GETDROPPEDSTATE, 0, 0);
      if (!((code == CBN_SELCHANGE && closed) || code == CBN_CLOSEUP)) return FALSE;
      int sel = int(SendMessage(ctl, CB_GETCURSEL, 0, 0));
      if (id == cmb1)
        ApplyFilter(fd, sel);
      else
        ChangeDrive(fd, sel);
      return TRUE;
    }
  }
  return FALSE;
}

// The name field takes the focus when the user can see it; otherwise the first tab stop.
void SetFirstFocus(FileDialog& fd) {
  HWND edit = GetDlgItem(fd.dlg, edt1);
  RECT client, at;
  GetClientRect(fd.dlg, &client);
  bool shown = false;
  if (edit && IsWindowVisible(edit)) {
    GetWindowRect(edit, &at);
    POINT corner{at.left, at.top};
    ScreenToClient(fd.dlg, &corner);
    shown = corner.x >= 0 && corner.y >= 0 && corner.x < client.right && corner.y < client.bottom;
  }
  HWND first = shown ? edit : user::dialog::FirstTabItem(fd.dlg);
  if (first) user::dialog::SetDlgFocus(fd.dlg, first);
}

void ShowOrHide(HWND dlg, int id, bool show) {
  if (HWND ctl = GetDlgItem(dlg, id)) ShowWindow(ctl, show ? SW_SHOWNA : SW_HIDE);
}

BOOL Init(FileDialog& fd, WPARAM wParam) {
  OPENFILENAME& ofn = *fd.ofn;
  if (ofn.lpstrTitle) SetWindowText(fd.dlg, ofn.lpstrTitle);
  ReadFilters(ofn, &fd.filters, &fd.hasCustom, &fd.filter);
  fd.patterns = fd.filters.empty() ? "*.*" : fd.filters[size_t(fd.filter)].patterns;
  ShowFilter(fd);

  // A path in the file buffer names the starting directory; else lpstrInitialDir.
  std::string file =
      ofn.lpstrFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "";
  size_t slash = file.find_last_of('/');
  if (slash != std::string::npos && kernel::IsDirectory(slash == 0 ? "/" : file.substr(0, slash))) {
    kernel::ChangeDirectory(slash == 0 ? "/" : file.substr(0, slash));
    file = file.substr(slash + 1);
  } else if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
    kernel::ChangeDirectory(ofn.lpstrInitialDir);
  }
  ShowOrHide(fd.dlg, chx1, !(ofn.Flags & OFN_HIDEREADONLY));
  CheckDlgButton(fd.dlg, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
  ShowOrHide(fd.dlg, pshHelp, ofn.Flags & OFN_SHOWHELP);
  if (HWND edit = GetDlgItem(fd.dlg, edt1))
    SendMessage(edit, EM_LIMITTEXT, WPARAM(ofn.nMaxFile), 0);
  FillLists(fd);
  SetDlgItemText(fd.dlg, edt1, file.empty() ? fd.patterns.c_str() : file.c_str());
  SetFirstFocus(fd);
  if (fd.hook) fd.hook(fd.dlg, WM_INITDIALOG, wParam, LPARAM(fd.ofn));
  return FALSE;  // the focus is set
}

BOOL Measure(HWND dlg, LPARAM lParam) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (!mis || (mis->CtlID != lst2 && mis->CtlID != cmb2)) return FALSE;
  HDC hdc = GetDC(dlg);
  HGDIOBJ old = SelectObject(hdc, HFONT(SendMessage(dlg, WM_GETFONT, 0, 0)));
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  ReleaseDC(dlg, hdc);
  mis->itemHeight = UINT(std::max<int>(tm.tmHeight, PictureHeight()));
  return TRUE;
}

BOOL Draw(LPARAM lParam) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  if (!dis) return FALSE;
  if (dis->CtlID == lst2)
    DrawDirectoryItem(*dis);
  else if (dis->CtlID == cmb2)
    DrawDriveItem(*dis);
  else
    return FALSE;
  return TRUE;
}

}  // namespace

void SetCreating(FileDialog* fd) { creating = fd; }
void ForgetDialog(HWND dlg) { dialogs.erase(dlg); }

BOOL CALLBACK FileDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  FileDialog* fd = Find(dlg);
  if (!fd) return FALSE;
  if (message == WM_INITDIALOG) return Init(*fd, wParam);
  if (fd->hook) {
    if (UINT taken = fd->hook(dlg, message, wParam, lParam)) return BOOL(taken);
    if (!(fd = Find(dlg))) return FALSE;
  }
  switch (message) {
    case WM_MEASUREITEM: return Measure(dlg, lParam);
    case WM_DRAWITEM: return Draw(lParam);
    case WM_COMMAND: return BOOL(Command(*fd, wParam, lParam));
  }
  return FALSE;
}

}  // namespace win16::commdlg
