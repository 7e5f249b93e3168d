// Rate conversion of a stereo stream by cubic (Catmull-Rom) interpolation.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mmsystem/voice.h"

namespace win16::mm {

class Resampler {
 public:
  Resampler(uint32_t sourceRate, uint32_t targetRate);
  // Writes up to `frames` frames at the target rate; fewer once `source` has run out.
  size_t Render(StereoSource& source, float* out, size_t frames);

 private:
  bool Fill(StereoSource& source);

  const double step_;          // source frames per output frame
  std::vector<float> window_;  // source frames, stereo; index 0 is one frame of history
  size_t have_ = 0;            // frames held in window_
  double pos_ = 1.0;           // read position in window_, in frames
  bool sourceEnded_ = false;
  size_t realEnd_ = SIZE_MAX;  // window_ index just past the last real frame, once known
};

}  // namespace win16::mm
