#include "mmsystem/video_player.h"

#include <algorithm>

#include "drivers/host.h"
#include "mmsystem/sound_device.h"
#include "mmsystem/sound_ring.h"
#include "mmsystem/voice.h"

namespace win16::mm {

struct VideoShared {
  explicit VideoShared(int rate) : ring(size_t(std::max(rate, 8000)) / 2) {}
  SoundRing ring;
  std::atomic<bool> quit{false};
  std::atomic<bool> paused{false};
  std::atomic<bool> decoded{false};          // all sound is in the ring
  std::atomic<bool> finished{false};         // the clip has played to its end
  std::atomic<uint64_t> played{0};           // sound frames the voice has played
  std::atomic<uint64_t> stopAt{UINT64_MAX};  // in `played`: the end of a `play ... to`
  uint32_t startMs = 0;
  // The wall clock of a clip without sound: ms since `wallStart`, frozen while paused.
  std::atomic<uint64_t> wallStart{0};
  std::atomic<uint64_t> pausedAt{0};
};

namespace {

constexpr int kTickMs = 5;

class VideoVoice : public Voice {
 public:
  explicit VideoVoice(std::shared_ptr<VideoShared> shared) : shared_(std::move(shared)) {}
  size_t Render(float* out, size_t frames) override {
    VideoShared& s = *shared_;
    uint64_t played = s.played.load(std::memory_order_relaxed);
    uint64_t stopAt = s.stopAt.load(std::memory_order_relaxed);
    if (played >= stopAt) return 0;
    size_t got = 0;
    if (!s.paused.load(std::memory_order_relaxed))
      got = s.ring.Read(out, size_t(std::min<uint64_t>(frames, stopAt - played)));
    s.played.store(played + got, std::memory_order_relaxed);
    if (got < frames && s.decoded.load() && s.ring.Filled() == 0) return got;
    // Paused, or the decoder is late: silence, and the clock waits.
    std::fill(out + 2 * got, out + 2 * frames, 0.0f);
    return frames;
  }

 private:
  std::shared_ptr<VideoShared> shared_;
};

}  // namespace

VideoPlayer::VideoPlayer(const drv::VideoDriver& driver, drv::VideoClip* clip,
                         const drv::VideoInfo& info, std::string source,
                         std::function<void(drv::VideoPicture&)> show)
    : driver_(driver),
      clip_(clip),
      info_(info),
      source_(std::move(source)),
      show_(std::move(show)) {
  if (info_.hasSound) rate_ = SoundDevice::Get().Rate();
}

VideoPlayer::~VideoPlayer() {
  Stop();
  driver_.close(clip_);
}

bool VideoPlayer::Start(uint32_t fromMs, uint32_t toMs) {
  Stop();
  driver_.seek(clip_, fromMs);
  auto shared = std::make_shared<VideoShared>(rate_);
  shared->startMs = fromMs;
  shared->wallStart = host::MonotonicMs();
  toMs_ = toMs;
  if (toMs != UINT32_MAX && rate_)
    shared->stopAt = uint64_t(toMs - fromMs) * uint64_t(rate_) / 1000;
  if (info_.hasSound) {
    SoundDevice& device = SoundDevice::Get();
    if (!device.HasOutput()) return false;
    voice_ = device.Play(std::make_unique<VideoVoice>(shared), {"video", source_, 0});
    if (!voice_) return false;
  }
  shared_ = std::move(shared);
  thread_ = std::thread([this] { Decode(); });
  return true;
}

void VideoPlayer::Stop() {
  if (!shared_) return;
  stoppedAt_ = Position();
  shared_->quit = true;
  if (thread_.joinable()) thread_.join();
  if (voice_) SoundDevice::Get().Stop(voice_);
  voice_ = 0;
  shared_.reset();
}

void VideoPlayer::MoveTo(uint32_t ms) {
  Stop();
  stoppedAt_ = ms;
}

void VideoPlayer::Pause(bool paused) {
  if (!shared_ || shared_->paused == paused) return;
  uint64_t now = host::MonotonicMs();
  if (paused) {
    shared_->pausedAt = now;
  } else {
    shared_->wallStart += now - shared_->pausedAt;
  }
  shared_->paused = paused;
}

bool VideoPlayer::Running() const { return shared_ && !shared_->finished; }
bool VideoPlayer::Paused() const { return Running() && shared_->paused; }

uint32_t VideoPlayer::Clock() const {
  const VideoShared& s = *shared_;
  uint64_t elapsed;
  if (rate_) {
    elapsed = s.played * 1000 / uint64_t(rate_);
  } else {
    uint64_t now = s.paused ? s.pausedAt.load() : host::MonotonicMs();
    elapsed = now - s.wallStart;
  }
  return uint32_t(std::min<uint64_t>(s.startMs + elapsed, UINT32_MAX));
}

uint32_t VideoPlayer::Position() const {
  if (!shared_) return stoppedAt_;
  if (shared_->finished) return std::min(toMs_, Length());
  return std::min(Clock(), Length());
}

void VideoPlayer::WaitEnd() {
  uint64_t limit = host::MonotonicMs() + Length() + 3000;
  while (Running() && !Paused() && host::MonotonicMs() < limit) host::SleepMs(kTickMs);
}

// The decoding thread.
void VideoPlayer::Decode() {
  VideoShared& s = *shared_;
  std::vector<float> sound;
  drv::VideoPicture picture;
  bool done = false;
  while (!done && !s.quit) {
    if (Clock() >= toMs_) break;
    sound.clear();
    switch (driver_.decode(clip_, &sound, &picture)) {
      case drv::VideoStep::Sound:
        if (rate_) done = !PushSound(sound);
        break;
      case drv::VideoStep::Picture: done = !ShowWhenDue(picture); break;
      case drv::VideoStep::Nothing: break;
      case drv::VideoStep::End:
      case drv::VideoStep::Error: done = true; break;
    }
  }
  s.decoded = true;
  WaitDrained();
  s.finished = true;
}

bool VideoPlayer::PushSound(std::vector<float>& sound) {
  VideoShared& s = *shared_;
  size_t frames = sound.size() / 2;
  for (size_t done = 0; done < frames;) {
    if (s.quit) return false;
    size_t n = s.ring.Write(sound.data() + 2 * done, frames - done);
    if (n == 0) host::SleepMs(kTickMs);
    done += n;
  }
  return true;
}

bool VideoPlayer::ShowWhenDue(drv::VideoPicture& picture) {
  VideoShared& s = *shared_;
  // Waits for the clock, unless the sound ran dry: then a clock waiting for sound that comes
  // after this picture in the file would never move.
  while (!s.quit && (s.paused || Clock() < picture.ms)) {
    if (rate_ && !s.paused && s.ring.Filled() == 0) break;
    host::SleepMs(kTickMs);
  }
  if (s.quit) return false;
  if (picture.ms > toMs_) return false;
  show_(picture);
  return true;
}

void VideoPlayer::WaitDrained() {
  VideoShared& s = *shared_;
  SoundDevice& device = SoundDevice::Get();
  uint32_t end = std::min(toMs_, Length());
  while (!s.quit) {
    bool drained = voice_ ? !device.Playing(voice_) : (!s.paused && Clock() >= end);
    if (drained) return;
    host::SleepMs(kTickMs);
  }
}

}  // namespace win16::mm
