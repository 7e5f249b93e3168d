// A single-producer, single-consumer ring of stereo float frames: a decoding thread writes,
// the audio thread reads, and neither waits for the other.
#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

namespace win16::mm {

class SoundRing {
 public:
  explicit SoundRing(size_t frames) : data_(2 * frames), frames_(frames) {}
  size_t Write(const float* in, size_t frames);  // producer: frames taken, 0 when full
  size_t Read(float* out, size_t frames);        // consumer: frames given, 0 when empty
  size_t Filled() const { return head_.load() - tail_.load(); }

 private:
  std::vector<float> data_;
  const size_t frames_;
  std::atomic<size_t> head_{0};  // frames ever written
  std::atomic<size_t> tail_{0};  // frames ever read
};

}  // namespace win16::mm
