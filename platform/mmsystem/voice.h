// A voice is one sound in the mix: a wave file now; MIDI and video sources feed it the same way.
#pragma once
#include <cstddef>

namespace win16::mm {

// Produces stereo float frames at the mixer's rate. Render runs on the audio thread, so it
// must not block or allocate.
class Voice {
 public:
  virtual ~Voice() = default;
  // Writes up to `frames` frames to `out`; fewer than asked means the voice has ended.
  virtual size_t Render(float* out, size_t frames) = 0;
};

// A stream of stereo float frames at its own rate, read in order (before resampling).
class StereoSource {
 public:
  virtual ~StereoSource() = default;
  // Reads up to `frames` frames; fewer than asked means the stream has ended.
  virtual size_t Read(float* out, size_t frames) = 0;
};

}  // namespace win16::mm
