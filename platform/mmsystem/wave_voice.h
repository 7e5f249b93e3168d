// A wave sound, decoded as it plays and resampled to the mixer's rate.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mmsystem/resampler.h"
#include "mmsystem/voice.h"
#include "mmsystem/wave_format.h"

namespace win16::mm {

// A parsed wave image; shared by the voices that play it and the cache.
struct WaveSound {
  std::vector<uint8_t> image;
  WaveInfo info;
};

// The image becomes a sound when it parses; null otherwise.
std::shared_ptr<const WaveSound> MakeWaveSound(std::vector<uint8_t> image);

class WaveVoice : public Voice, private StereoSource {
 public:
  WaveVoice(std::shared_ptr<const WaveSound> sound, uint32_t rate, bool loop);
  size_t Render(float* out, size_t frames) override;

 private:
  size_t Read(float* out, size_t frames) override;

  std::shared_ptr<const WaveSound> sound_;
  Resampler resampler_;
  size_t cursor_ = 0;
  bool loop_;
};

}  // namespace win16::mm
