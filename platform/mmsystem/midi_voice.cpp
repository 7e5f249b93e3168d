#include "mmsystem/midi_voice.h"

#include <algorithm>

namespace win16::mm {

size_t MidiVoice::Render(float* out, size_t frames) {
  MidiPlayback& p = *playback_;
  if (p.paused.load(std::memory_order_relaxed)) {
    // A paused song keeps its place in the mix, silent and frozen.
    std::fill(out, out + 2 * frames, 0.0f);
    return frames;
  }
  uint64_t at = p.frames.load(std::memory_order_relaxed);
  uint64_t stopAt = p.stopAt.load(std::memory_order_relaxed);
  size_t want = size_t(std::min<uint64_t>(frames, stopAt > at ? stopAt - at : 0));
  size_t got = want ? p.driver.render(p.song, out, want) : 0;
  p.frames.store(at + got, std::memory_order_relaxed);
  return got;
}

}  // namespace win16::mm
