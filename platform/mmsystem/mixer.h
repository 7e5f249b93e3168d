// The mixer: the voices that play, summed to stereo float at the device's rate and softly
// clipped. Render runs on the audio thread; everything else on any other thread. Ended voices
// are released, and reported, on the mixer's own thread, never on the audio thread.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "mmsystem/voice.h"

namespace win16::mm {

class Mixer {
 public:
  // On the mixer's thread: `ended` for each voice that played to its end, then `idle` when
  // no voice is left.
  explicit Mixer(std::function<void(uint64_t id)> ended = {}, std::function<void()> idle = {});
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  uint64_t Start(std::unique_ptr<Voice> voice);  // its id, never 0
  bool Stop(uint64_t id);                        // false when it was not playing
  // True until the voice has been stopped, or has ended and been reported.
  bool Playing(uint64_t id);
  // False when the voice still plays after `timeout`.
  bool WaitEnd(uint64_t id, std::chrono::milliseconds timeout);
  bool Idle();

  // Audio thread: the next `frames` frames of the mix.
  void Render(float* out, size_t frames);

 private:
  struct Entry {
    uint64_t id;
    std::unique_ptr<Voice> voice;
  };
  void Reap();
  bool Holds(const std::vector<Entry>& list, uint64_t id) const;

  std::function<void(uint64_t)> ended_;
  std::function<void()> idle_;
  std::mutex lock_;
  std::condition_variable reaperWake_;
  std::condition_variable changed_;
  std::vector<Entry> active_;
  std::vector<Entry> finished_;  // ended on the audio thread, not yet reported
  std::vector<uint64_t> reporting_;
  std::vector<float> scratch_;
  uint64_t nextId_ = 1;
  bool quit_ = false;
  std::thread reaper_;
};

// Soft clipping: linear up to the knee, then bending smoothly towards full scale.
float SoftClip(float x);

}  // namespace win16::mm
