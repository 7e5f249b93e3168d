#include "mmsystem/resampler.h"

#include <cstring>

namespace win16::mm {

namespace {

constexpr size_t kWindowFrames = 1024;

inline float CatmullRom(float p0, float p1, float p2, float p3, float t) {
  return p1 +
         0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

}  // namespace

Resampler::Resampler(uint32_t sourceRate, uint32_t targetRate)
    : step_(double(sourceRate) / double(targetRate)),
      window_(2 * (kWindowFrames + 2), 0.0f),
      have_(1) {}

// Keeps the frames from the one before the read position on, then reads more. Past the end
// of the source, two silent frames let the last real frames interpolate.
bool Resampler::Fill(StereoSource& source) {
  size_t drop = size_t(pos_) - 1;
  if (drop > 0) {
    memmove(window_.data(), window_.data() + 2 * drop, 2 * (have_ - drop) * sizeof(float));
    have_ -= drop;
    pos_ -= double(drop);
    if (realEnd_ != SIZE_MAX) realEnd_ -= drop;
  }
  if (sourceEnded_) return false;
  size_t want = kWindowFrames - have_;
  size_t got = source.Read(window_.data() + 2 * have_, want);
  have_ += got;
  if (got < want) {
    sourceEnded_ = true;
    realEnd_ = have_;
    memset(window_.data() + 2 * have_, 0, 4 * sizeof(float));
    have_ += 2;
  }
  return true;
}

size_t Resampler::Render(StereoSource& source, float* out, size_t frames) {
  if (step_ == 1.0) return source.Read(out, frames);
  size_t n = 0;
  while (n < frames) {
    size_t i = size_t(pos_);
    if (i >= realEnd_) break;
    if (i + 2 >= have_) {
      Fill(source);
      i = size_t(pos_);
      if (i >= realEnd_ || i + 2 >= have_) break;
    }
    float t = float(pos_ - double(i));
    const float* p = window_.data() + 2 * (i - 1);
    out[2 * n] = CatmullRom(p[0], p[2], p[4], p[6], t);
    out[2 * n + 1] = CatmullRom(p[1], p[3], p[5], p[7], t);
    pos_ += step_;
    ++n;
  }
  return n;
}

}  // namespace win16::mm
