// The directories programs rely on, and the file search of OpenFile.
#pragma once
#include <string>

namespace win16::kernel {

// $WIN16_WINDIR, else $XDG_CONFIG_HOME/win16, else ~/.config/win16. Not created here.
std::string WindowsDirectory();
std::string SystemDirectory();   // <windows dir>/system
std::string ProgramDirectory();  // the executable's directory
// Creates the Windows directory (and its parents) when missing; false when it cannot be made.
bool MakeWindowsDirectory();

// `name` inside `dir`: the exact name when it exists, else the one entry whose name matches
// without regard to case, since programs written for Windows spell names in any case. Empty
// when neither exists.
std::string FindInDirectory(const std::string& dir, const std::string& name);

// The full path of a file: a name with a directory is checked there; a bare name is looked for
// in the current directory, the Windows directory, the system directory, the program's
// directory and each PATH entry. Empty when not found. Only regular files match, and none that
// another user put in a directory everyone may write to.
std::string SearchFile(const std::string& name);

// `path` made absolute against the current directory, "." and ".." resolved by text.
std::string AbsolutePath(const std::string& path);

}  // namespace win16::kernel
