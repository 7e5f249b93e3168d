#include "kernel/profile_cache.h"

#include <cerrno>
#include <list>
#include <mutex>

#include "kernel/files.h"

namespace win16::profile {

namespace {

using kernel::FileStamp;

constexpr size_t kKeptFiles = 8;

struct Kept {
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const Document> doc;
};

std::mutex g_lock;
std::list<Kept>* g_kept = new std::list<Kept>;  // most recently used first

std::shared_ptr<const Document> Find(const std::string& path, const FileStamp& now) {
  std::lock_guard<std::mutex> hold(g_lock);
  for (auto it = g_kept->begin(); it != g_kept->end(); ++it) {
    if (it->path != path) continue;
    if (!(it->stamp == now)) {
      g_kept->erase(it);
      return nullptr;
    }
    g_kept->splice(g_kept->begin(), *g_kept, it);
    return it->doc;
  }
  return nullptr;
}

void Keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const Document> doc) {
  std::lock_guard<std::mutex> hold(g_lock);
  std::erase_if(*g_kept, [&](const Kept& k) { return k.path == path; });
  g_kept->push_front({path, stamp, std::move(doc)});
  if (g_kept->size() > kKeptFiles) g_kept->pop_back();
}

}  // namespace

Loaded LoadProfile(const std::string& path) {
  Loaded loaded;
  if (path.empty()) return loaded;
  kernel::FileTime lookedAt = kernel::FileClockNow();
  kernel::FileStatus st;
  if (!host::StatusOf(path, &st)) {
    loaded.state = errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    return loaded;
  }
  if (st.kind == kernel::FileKind::Regular) {
    if (auto doc = Find(path, kernel::StampOf(st))) {
      loaded.doc = std::move(doc);
      loaded.state = FileState::Read;
      return loaded;
    }
  }
  std::string text;
  switch (kernel::ReadRegularFile(path, kMaxProfileFile, &text, &st)) {
    case kernel::ReadResult::Done: break;
    case kernel::ReadResult::Missing: return loaded;
    case kernel::ReadResult::TooLarge:
      kernel::TellOnce(kernel::ResolvedPath(path),
                       "larger than 64 MB: no profile file; not read, never written");
      [[fallthrough]];
    case kernel::ReadResult::Unreadable: loaded.state = FileState::Unreadable; return loaded;
  }
  auto doc = std::make_shared<const Document>(std::move(text));
  FileStamp stamp = kernel::StampOf(st);
  // A file changed in the same tick as this read could change again unseen: not kept.
  if (kernel::StampIsSettled(stamp, lookedAt)) Keep(path, stamp, doc);
  loaded.doc = std::move(doc);
  loaded.state = FileState::Read;
  return loaded;
}

}  // namespace win16::profile
