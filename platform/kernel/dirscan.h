// What a file browser asks of the file system: a directory's entries with their kinds, the real
// path of a file, and whether a file is a program. The current directory is in kernel/dirs.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace win16::kernel {

struct FileInfo {
  std::string name;
  bool directory = false;
  bool regular = false;
  bool writable = false;    // its owner may write it; a file that is not is read-only
  bool executable = false;  // a regular file with an execute bit
  uint64_t size = 0;
  int64_t mtime = 0;  // seconds since the Unix epoch
};

// The entries of `dir` in the order the system gives them, "." and ".." left out; links are
// followed. False when the directory cannot be read.
bool ReadDirectory(const std::string& dir, std::vector<FileInfo>* out);
// One entry, by path (links followed); false when it does not exist.
bool StatEntry(const std::string& path, FileInfo* out);

// The absolute path with every link, "." and ".." resolved; empty when it does not exist.
std::string RealPath(const std::string& path);

// A program the system can start: an executable regular file that is an ELF binary or a
// script beginning with "#!".
bool IsProgramFile(const std::string& path);

}  // namespace win16::kernel
