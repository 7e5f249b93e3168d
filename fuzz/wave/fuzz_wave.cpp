// Wave images from outside: the parser must refuse or accept them without reading out of
// bounds, and whatever it accepts must decode and resample within the image.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mmsystem/wave_voice.h"

using namespace win16::mm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image(data, data + size);
  std::shared_ptr<const WaveSound> sound = MakeWaveSound(std::move(image));
  if (!sound) return 0;
  const WaveInfo& info = sound->info;
  if (info.dataOffset + info.frames * info.blockAlign > sound->image.size()) abort();
  // Enough output for the first and last frames, at a rate that needs resampling.
  WaveVoice voice(sound, 44100, false);
  float out[2 * 512];
  for (int block = 0; block < 64; ++block) {
    size_t n = voice.Render(out, 512);
    for (size_t i = 0; i < 2 * n; ++i)
      if (!std::isfinite(out[i])) abort();
    if (n < 512) break;
  }
  return 0;
}
