// The kernel's directory services: the directories programs rely on, the current directory,
// the roots that list as drives, directory listings, DOS-style name patterns, and the file
// search of OpenFile. Every other module reaches directories through these.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/files.h"

namespace win16::kernel {

// $WIN16_WINDIR, else $XDG_CONFIG_HOME/win16, else ~/.config/win16. Not created here.
std::string WindowsDirectory();
std::string SystemDirectory();   // <windows dir>/system
std::string ProgramDirectory();  // the executable's directory
// Creates the Windows directory (and its parents) when missing; false when it cannot be made.
bool MakeWindowsDirectory();

// `name` inside `dir`: the exact name when it exists, else the one entry whose name matches
// without regard to case, since programs written for Windows spell names in any case. Empty
// when neither exists. `found` receives the file's status when given and found.
std::string FindInDirectory(const std::string& dir, const std::string& name,
                            FileStatus* found = nullptr);

// The full path of a file: a name with a directory is checked there; a bare name is looked for
// in the current directory, the Windows directory, the system directory, the program's
// directory and each PATH entry. Empty when not found. Only regular files match, and none that
// another user put in a directory everyone may write to.
std::string SearchFile(const std::string& name);

// `path` made absolute against the current directory, "." and ".." resolved by text.
std::string AbsolutePath(const std::string& path);

// The process's current directory, and entering another; false when it cannot be entered.
std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);

bool IsDirectory(const std::string& path);
// Nobody may write it: DOS's read-only attribute, a property of the file as on DOS.
bool IsReadOnly(const std::string& path);

// Linux has no drive letters. Where Windows lists drives, these roots stand in: the file
// system's root, the home directory and the mounted removable media of the user.
struct DriveRoot {
  std::string label;  // "/", "~", or the medium's name
  std::string path;
};
std::vector<DriveRoot> DriveRoots();

enum class EntryKind : uint8_t { File, Directory };
struct DirEntry {
  std::string name;
  EntryKind kind;
};
// The regular files and directories of `dir` (links followed), in no particular order, without
// "." and ".."; false when the directory cannot be read.
bool ListDirectory(const std::string& dir, std::vector<DirEntry>* out);

// Whether a DOS-style pattern ('*' any run, '?' any one character) matches `name`, without
// regard to case as on the file systems the API was made for; "*.*" matches every name, and
// "NAME.*" a name without an extension too.
bool MatchesPattern(const std::string& pattern, const std::string& name);

}  // namespace win16::kernel
