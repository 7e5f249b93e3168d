#include "kernel/dirscan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace win16::kernel {

namespace {

void Fill(const struct stat& st, FileInfo* e) {
  e->directory = S_ISDIR(st.st_mode);
  e->regular = S_ISREG(st.st_mode);
  e->writable = (st.st_mode & S_IWUSR) != 0;
  e->executable = e->regular && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  e->size = uint64_t(st.st_size);
  e->mtime = int64_t(st.st_mtim.tv_sec);
}

}  // namespace

bool ReadDirectory(const std::string& dir, std::vector<FileInfo>* out) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return false;
  }
  while (const dirent* entry = readdir(d)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    struct stat st;
    // A dangling link or an entry that went away meanwhile is left out.
    if (fstatat(fd, name, &st, 0) != 0) continue;
    FileInfo e;
    e.name = name;
    Fill(st, &e);
    out->push_back(std::move(e));
  }
  closedir(d);
  return true;
}

bool StatEntry(const std::string& path, FileInfo* out) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  size_t slash = path.find_last_of('/');
  out->name = slash == std::string::npos ? path : path.substr(slash + 1);
  Fill(st, out);
  return true;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentDirectoryPath() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool SetCurrentDirectoryPath(const std::string& path) {
  return !path.empty() && chdir(path.c_str()) == 0;
}

std::string RealPath(const std::string& path) {
  if (path.empty()) return "";
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return "";
  std::string out = real;
  free(real);
  return out;
}

bool MatchesDosPattern(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Backtracking on the last "*": linear for the patterns people write.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  auto same = [](char a, char b) {
    return a == b || (a >= 'A' && a <= 'Z' && a + 32 == b) || (b >= 'A' && b <= 'Z' && b + 32 == a);
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // DOS lets "NAME.*" match a name without an extension.
  if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') return true;
  return p == pattern.size();
}

bool IsProgramFile(const std::string& path) {
  FileInfo e;
  if (!StatEntry(path, &e) || !e.executable) return false;
  // O_NONBLOCK: a FIFO or device never holds up the look at its first bytes.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char head[4] = {};
  ssize_t n = read(fd, head, sizeof head);
  close(fd);
  if (n >= 4 && memcmp(head, "\x7f" "ELF", 4) == 0) return true;
  return n >= 2 && head[0] == '#' && head[1] == '!';
}

}  // namespace win16::kernel
