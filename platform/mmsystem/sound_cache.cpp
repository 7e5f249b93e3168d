#include "mmsystem/sound_cache.h"

#include <list>
#include <mutex>

#include "kernel/files.h"

namespace win16::mm {

namespace {

constexpr size_t kMaxFile = kMaxWaveData + (8u << 20);  // room for other chunks
constexpr size_t kCacheBytes = 16u << 20;
constexpr size_t kMaxCached = 2u << 20;

struct Entry {
  std::string path;
  kernel::FileStamp stamp;
  std::shared_ptr<const WaveSound> sound;
};

struct Cache {
  std::mutex lock;
  std::list<Entry> entries;  // most recently used first
  size_t bytes = 0;
};

Cache& TheCache() {
  static Cache* cache = new Cache;
  return *cache;
}

// The cached sound of `path` while its file is unchanged; a changed file's entry is dropped.
std::shared_ptr<const WaveSound> Cached(const std::string& path, const kernel::FileStamp& stamp) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->path != path) continue;
    if (it->stamp == stamp) {
      cache.entries.splice(cache.entries.begin(), cache.entries, it);
      return it->sound;
    }
    cache.bytes -= it->sound->image.size();
    cache.entries.erase(it);
    break;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const WaveSound> LoadWaveFile(const std::string& path,
                                              const kernel::FileStatus* found) {
  kernel::FileTime lookedAt = kernel::FileClockNow();
  kernel::FileStatus st;
  // A cached sound unchanged on disk costs one stat, none when the search just made it; only
  // a changed or new one is opened.
  if (found && found->kind == kernel::FileKind::Regular)
    st = *found;
  else if (!kernel::IsRegularFile(path, &st))
    return nullptr;
  if (auto sound = Cached(path, kernel::StampOf(st))) return sound;
  int fd = kernel::OpenRegularFile(path, kernel::kReadOnly, &st);
  if (fd < 0) return nullptr;
  kernel::FileStamp stamp = kernel::StampOf(st);
  Cache& cache = TheCache();
  std::vector<uint8_t> image;
  bool read = size_t(st.size) <= kMaxFile &&
              kernel::ReadOpenFile(fd, kMaxFile, &image) == kernel::ReadResult::Done;
  kernel::CloseFile(fd);
  std::shared_ptr<const WaveSound> sound = read ? MakeWaveSound(std::move(image)) : nullptr;
  // Kept only when a change in the same tick as this read could not go unseen.
  if (!sound || sound->image.size() > kMaxCached || !kernel::StampIsSettled(stamp, lookedAt))
    return sound;

  std::lock_guard<std::mutex> hold(cache.lock);
  cache.entries.push_front({path, stamp, sound});
  cache.bytes += sound->image.size();
  while (cache.bytes > kCacheBytes) {
    cache.bytes -= cache.entries.back().sound->image.size();
    cache.entries.pop_back();
  }
  return sound;
}

std::shared_ptr<const WaveSound> LoadWaveMemory(const void* image) {
  auto* bytes = static_cast<const uint8_t*>(image);
  size_t size = WaveImageSize(bytes);
  if (size < 12 || size > kMaxFile) return nullptr;
  // The caller may free its copy while the sound still plays.
  return MakeWaveSound(std::vector<uint8_t>(bytes, bytes + size));
}

}  // namespace win16::mm
