// The video driver the runtime sees. The decoders (FFmpeg) live in libwin16_video.so, loaded at
// the first open and unloaded a while after the last clip closed; whether clips can play at all
// is answered without loading it.
#include <atomic>

#include "drivers/library.h"
#include "drivers/video.h"

namespace win16::drv {

namespace {

constexpr auto kKeep = std::chrono::seconds(10);
constexpr char kEntry[] = "win16_video_driver";

DriverLibrary& Library() {
  static auto* library = new DriverLibrary("libwin16_video.so", kKeep);
  return *library;
}

// The library's own driver, set while any clip is open.
std::atomic<const VideoDriver*> g_loaded{nullptr};

VideoClip* Open(const char* path, int soundRate, VideoInfo* info) {
  using Entry = const VideoDriver* (*)();
  auto entry = reinterpret_cast<Entry>(Library().Acquire(kEntry));
  if (!entry) return nullptr;
  const VideoDriver* driver = entry();
  g_loaded = driver;
  VideoClip* clip = driver->open(path, soundRate, info);
  if (!clip) Library().Release();
  return clip;
}

VideoStep Decode(VideoClip* clip, std::vector<float>* sound, VideoPicture* picture) {
  return g_loaded.load(std::memory_order_relaxed)->decode(clip, sound, picture);
}

bool Seek(VideoClip* clip, uint32_t ms) { return g_loaded.load()->seek(clip, ms); }

void Close(VideoClip* clip) {
  if (!clip) return;
  g_loaded.load()->close(clip);
  Library().Release();
}

}  // namespace

const VideoDriver kFfmpegVideo = {
    .name = "ffmpeg",
    .bootstrap = [] { return Library().Present(); },
    .open = Open,
    .decode = Decode,
    .seek = Seek,
    .close = Close,
};

}  // namespace win16::drv
