#include "mmsystem/sound_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <list>
#include <mutex>

namespace win16::mm {

namespace {

constexpr size_t kMaxFile = kMaxWaveData + (8u << 20);  // room for other chunks
constexpr size_t kCacheBytes = 16u << 20;
constexpr size_t kMaxCached = 2u << 20;

struct Entry {
  std::string path;
  dev_t device;
  ino_t inode;
  off_t size;
  timespec mtime;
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

bool Same(const Entry& e, const struct stat& st) {
  return e.device == st.st_dev && e.inode == st.st_ino && e.size == st.st_size &&
         e.mtime.tv_sec == st.st_mtim.tv_sec && e.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

std::shared_ptr<const WaveSound> ReadWave(int fd, size_t size) {
  std::vector<uint8_t> image(size);
  size_t done = 0;
  while (done < size) {
    ssize_t n = read(fd, image.data() + done, size - done);
    if (n <= 0) return nullptr;
    done += size_t(n);
  }
  return MakeWaveSound(std::move(image));
}

// A cached sound unchanged on disk costs one stat; only a changed or new one is opened.
std::shared_ptr<const WaveSound> Cached(const std::string& path, const struct stat& st) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->path != path) continue;
    if (Same(*it, st)) {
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

std::shared_ptr<const WaveSound> LoadWaveFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kMaxFile)
    return nullptr;
  if (auto sound = Cached(path, st)) return sound;
  // Not blocking on what was swapped in for the file meanwhile (a FIFO, say): it must still
  // be a regular file once open.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kMaxFile) {
    close(fd);
    return nullptr;
  }
  Cache& cache = TheCache();
  std::shared_ptr<const WaveSound> sound = ReadWave(fd, size_t(st.st_size));
  close(fd);
  if (!sound || sound->image.size() > kMaxCached) return sound;

  std::lock_guard<std::mutex> hold(cache.lock);
  cache.entries.push_front({path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, sound});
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
