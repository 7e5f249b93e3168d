// Profile files: GetPrivateProfileString and friends. Each call sees the file as it is now (an
// unchanged file is not parsed again); a write replaces it through a temporary file and
// rename(), so a crash leaves either the old file or the new one, never half of one.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "drivers/files.h"
#include "kernel/dirs.h"
#include "kernel/files.h"
#include "kernel/profile.h"
#include "kernel/profile_cache.h"
#include "kernel/trace.h"
#include "win16/kernel.h"

namespace {

using win16::profile::Document;

constexpr const char* kWinIni = "win.ini";

// A name without a directory names a file in the Windows directory. `missing` is set when
// the search there found no such file.
std::string ProfilePath(LPCSTR file, bool forWrite, bool* missing = nullptr) {
  if (!file || !*file) return "";
  std::string name = file;
  if (name.find('/') != std::string::npos) return win16::kernel::AbsolutePath(name);
  if (forWrite) win16::kernel::MakeWindowsDirectory();
  std::string dir = win16::kernel::WindowsDirectory();
  std::string found = win16::kernel::FindInDirectory(dir, name);
  if (missing) *missing = found.empty();
  return found.empty() ? dir + "/" + name : found;
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    long n = win16::host::WriteFile(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Writers in other processes take turns on the file's directory, so that no one's read-modify-
// write loses another's change. Readers never wait: they see the old file or the new one.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& dir) : lock_(win16::host::LockDirectory(dir)) {}
  ~DirectoryLock() { win16::host::UnlockDirectory(lock_); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int lock_;
};

// Temporary files of `name` (".name.XXXXXX") left by a writer that crashed. Only called under
// the directory lock, when no other writer can be half-way.
void RemoveStaleTemporaries(const std::string& dir, const std::string& name) {
  std::string prefix = "." + name + ".";
  std::vector<std::string> names;
  if (!win16::host::ListNames(dir, &names)) return;
  for (const std::string& n : names) {
    if (n.size() != prefix.size() + 6 || n.compare(0, prefix.size(), prefix) != 0) continue;
    if (std::all_of(n.begin() + prefix.size(), n.end(), [](char c) { return isalnum(c); }))
      win16::host::RemoveFile(dir + (dir == "/" ? "" : "/") + n);
  }
}

// The new text goes to a fresh temporary file beside the old one, reaches the disk, and only
// then takes the old one's name.
bool ReplaceFile(const std::string& target, const std::string& text) {
  size_t slash = target.rfind('/');
  std::string dir = DirectoryOf(target);
  RemoveStaleTemporaries(dir, target.substr(slash + 1));
  std::string temp;
  int fd = win16::host::CreateUniqueFile(
      dir + (dir == "/" ? "" : "/") + "." + target.substr(slash + 1) + ".", &temp);
  if (fd < 0) return false;
  win16::host::FileStatus old;
  if (win16::host::StatusOf(target, &old)) win16::host::SetFileMode(fd, old.mode);
  bool ok = WriteAll(fd, text) && win16::host::FlushFile(fd);
  ok = win16::host::CloseFile(fd) && ok;
  if (ok && win16::host::RenameFile(temp, target)) return true;
  win16::host::RemoveFile(temp);
  return false;
}

int CopyText(const std::string& text, LPSTR buffer, int size) {
  size_t n = std::min(text.size(), size_t(size - 1));
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

// Names separated by NULs and ended by an extra NUL. When they do not fit, the list is cut to
// size - 2 characters and ended by two NULs, and size - 2 is returned.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  std::string list;
  for (const std::string& name : names) list.append(name).push_back('\0');
  if (list.size() + 1 <= size_t(size)) {
    memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return int(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  memcpy(buffer, list.data(), size_t(size - 2));
  buffer[size - 2] = buffer[size - 1] = '\0';
  return size - 2;
}

// The file as a document; a missing or unreadable file reads as empty.
std::shared_ptr<const Document> Load(LPCSTR file, std::string* pathOut) {
  bool missing = false;
  std::string path = ProfilePath(file, false, &missing);
  if (pathOut) *pathOut = path;
  static const auto* empty = new std::shared_ptr<const Document>(new Document(""));
  if (missing) return *empty;
  auto loaded = win16::profile::LoadProfile(path);
  return loaded.doc ? loaded.doc : *empty;
}

// Not written: a link of another user's (it may point anywhere), another user's file in a
// directory everyone may write to, and a file whose permissions do not let this user write it.
bool MayWrite(const std::string& path, const std::string& target) {
  if (win16::kernel::IsLinkOfAnotherUser(path)) {
    win16::kernel::TellOnce(path, "not written: a link that belongs to another user");
    return false;
  }
  if (win16::kernel::IsPlantedByAnotherUser(target)) return false;
  win16::host::FileStatus st;
  return !win16::host::StatusOf(target, &st) || win16::kernel::IsWritableByUser(st);
}

}  // namespace

int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                                   LPCSTR file) {
  if (!buffer || size <= 0) return 0;
  std::string path;
  std::shared_ptr<const Document> doc = Load(file, &path);
  int n;
  if (!section) {
    n = CopyList(doc->Sections(), buffer, size);
  } else if (!key) {
    // A missing section lists nothing, so the count tells whether the section holds a key.
    n = CopyList(doc->Keys(section).value_or(std::vector<std::string>{}), buffer, size);
  } else {
    n = CopyText(doc->Get(section, key).value_or(def ? def : ""), buffer, size);
  }
  WIN16_TRACE(Relay, "GetPrivateProfileString([%s] %s, %s) = %d", section ? section : "(null)",
              key ? key : "(null)", path.c_str(), n);
  return n;
}

// Leading decimal digits, with a sign; a value without digits is 0.
UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
  if (!section || !key) return UINT(def);
  std::optional<std::string> value = Load(file, nullptr)->Get(section, key);
  if (!value) return UINT(def);
  const char* p = value->c_str();
  bool negative = *p == '-';
  if (negative) ++p;
  long number = 0;
  while (*p >= '0' && *p <= '9' && number < INT_MAX / 10) number = number * 10 + (*p++ - '0');
  return UINT(negative ? -number : number);
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  // All three NULL flushes the cache; ours never holds an unwritten change.
  if (!section) return FALSE;
  // A line break would add lines of its own to the file: refused rather than written.
  if (!win16::profile::IsWritableSection(section) || (key && !win16::profile::IsWritableKey(key)) ||
      (key && value && !win16::profile::IsWritableValue(value)))
    return FALSE;
  std::string path = ProfilePath(file, true);
  if (path.empty()) return FALSE;
  // A link is followed, so the file it points to is replaced.
  std::string target = win16::kernel::ResolvedPath(path);
  if (!MayWrite(path, target)) return FALSE;
  DirectoryLock turn(DirectoryOf(target));
  auto loaded = win16::profile::LoadProfile(target);
  if (loaded.state == win16::profile::FileState::Unreadable) return FALSE;
  Document doc = loaded.doc ? *loaded.doc : Document("");
  bool changed = !key     ? doc.DeleteSection(section)
                 : !value ? doc.DeleteKey(section, key)
                          : doc.Set(section, key, value);
  bool ok = !changed || ReplaceFile(target, doc.Text());
  WIN16_TRACE(Relay, "WritePrivateProfileString([%s] %s=%s, %s) = %d", section,
              key ? key : "(null)", value ? value : "(null)", path.c_str(), ok);
  return ok;
}

int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, def, buffer, size, kWinIni);
}

BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int def) {
  return GetPrivateProfileInt(section, key, def, kWinIni);
}
