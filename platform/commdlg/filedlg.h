// The open-file dialog's insides, shared by its pieces: the state of one running dialog, its
// filters, its lists and its pictures.
#pragma once
#include <string>
#include <vector>

#include "user/dialog/dialog.h"
#include "win16/commdlg.h"
#include "win16/user.h"

namespace win16::commdlg {

// One entry of the file-type list: what it shows and the patterns it stands for.
struct Filter {
  std::string label;
  std::string patterns;  // "*.WAV;*.MID"
};

struct FileDialog {
  OPENFILENAME* ofn = nullptr;
  HWND dlg = 0;
  LPOFNHOOKPROC hook = nullptr;
  std::vector<Filter> filters;        // in the file-type list's order
  bool hasCustom = false;             // filters[0] is the custom filter
  int filter = 0;                     // the filter in effect
  std::string patterns;               // its patterns, or a pattern the user typed
  std::vector<std::string> openDirs;  // the directory list's open folders, root first
  std::string startDir;               // put back with OFN_NOCHANGEDIR
  DWORD error = 0;                    // CommDlgExtendedError of a dialog that ended with FALSE
};

// ---- filters.cpp
// The file-type list of a request: the custom filter (when it holds a pattern) first, then the
// pairs of lpstrFilter; and the index of the one nFilterIndex names.
void ReadFilters(const OPENFILENAME& ofn, std::vector<Filter>* out, bool* hasCustom, int* selected);
// Keeps a typed pattern in the request's custom filter buffer, description untouched.
void StoreCustomFilter(OPENFILENAME& ofn, const std::string& pattern);
// Whether a file of the directory belongs in the file list for `patterns`. A pattern naming
// Windows program files also takes the directory's programs, which have no extension here.
bool FileMatches(const std::string& patterns, const std::string& dir, const std::string& name,
                 bool executable);
bool HasWildcard(const std::string& text);

// ---- lists.cpp
// The drives (roots) and the one the directory lies on.
struct Drive {
  std::string label, path;
};
std::vector<Drive> Drives();
int DriveOf(const std::vector<Drive>& drives, const std::string& dir);
// Refills the file list, the directory list, the drive list and the directory text for the
// current directory.
void FillLists(FileDialog& fd);
void FillFileList(FileDialog& fd);
// The full path of directory-list item `index`; empty when there is none.
std::string DirectoryOfItem(FileDialog& fd, int index);

// ---- pictures.cpp
int PictureHeight();
// Owner-drawn items of the directory list and the drive list.
void DrawDirectoryItem(const DRAWITEMSTRUCT& dis);
void DrawDriveItem(const DRAWITEMSTRUCT& dis);

// ---- filedlg.cpp
BOOL CALLBACK FileDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog being made, before its WM_INITDIALOG names it.
void SetCreating(FileDialog* fd);
void ForgetDialog(HWND dlg);

// ---- stdtemplate.cpp
user::dialog::DialogTemplate StandardTemplate();

// Item data of the directory list: the indent level, and whether the folder is open.
constexpr DWORD kOpenFolder = 0x10000;

}  // namespace win16::commdlg
