#include "mmsystem/wave_voice.h"

#include <algorithm>

namespace win16::mm {

std::shared_ptr<const WaveSound> MakeWaveSound(std::vector<uint8_t> image) {
  std::optional<WaveInfo> info = ParseWave(image.data(), image.size());
  if (!info) return nullptr;
  auto sound = std::make_shared<WaveSound>();
  sound->image = std::move(image);
  sound->info = *info;
  return sound;
}

WaveVoice::WaveVoice(std::shared_ptr<const WaveSound> sound, uint32_t rate, bool loop)
    : sound_(std::move(sound)), resampler_(sound_->info.rate, rate), loop_(loop) {}

size_t WaveVoice::Render(float* out, size_t frames) {
  return resampler_.Render(*this, out, frames);
}

size_t WaveVoice::Read(float* out, size_t frames) {
  const WaveInfo& info = sound_->info;
  size_t done = 0;
  while (done < frames) {
    if (cursor_ == info.frames) {
      if (!loop_) break;
      cursor_ = 0;
    }
    size_t n = std::min(frames - done, info.frames - cursor_);
    DecodeStereo(info, sound_->image.data(), cursor_, n, out + 2 * done);
    cursor_ += n;
    done += n;
  }
  return done;
}

}  // namespace win16::mm
