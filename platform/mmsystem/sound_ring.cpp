#include "mmsystem/sound_ring.h"

#include <algorithm>
#include <cstring>

namespace win16::mm {

size_t SoundRing::Write(const float* in, size_t frames) {
  size_t head = head_.load(std::memory_order_relaxed);
  size_t tail = tail_.load(std::memory_order_acquire);
  size_t n = std::min(frames, frames_ - (head - tail));
  for (size_t done = 0; done < n;) {
    size_t at = (head + done) % frames_;
    size_t run = std::min(n - done, frames_ - at);
    memcpy(&data_[2 * at], in + 2 * done, run * 2 * sizeof(float));
    done += run;
  }
  head_.store(head + n, std::memory_order_release);
  return n;
}

size_t SoundRing::Read(float* out, size_t frames) {
  size_t tail = tail_.load(std::memory_order_relaxed);
  size_t head = head_.load(std::memory_order_acquire);
  size_t n = std::min(frames, head - tail);
  for (size_t done = 0; done < n;) {
    size_t at = (tail + done) % frames_;
    size_t run = std::min(n - done, frames_ - at);
    memcpy(out + 2 * done, &data_[2 * at], run * 2 * sizeof(float));
    done += run;
  }
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

}  // namespace win16::mm
