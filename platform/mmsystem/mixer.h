// The mixer: the voices that play, summed to stereo float at the device's rate and softly
// clipped. Render runs on the audio thread; everything else on any other thread. Ended voices
// are released, and reported, on the mixer's own thread, never on the audio thread; with lazy
// ends, only when someone waits for one, else by the next call from another thread (a key
// click then costs the mixer's thread no wake-up).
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

  // Ends reported late are fine: nobody keeps a record of them as they happen.
  void SetLazyEnds(bool lazy);
  // Reports, on this thread, the voices that ended and have not been reported yet.
  void ReportEnds();

  uint64_t Start(std::unique_ptr<Voice> voice);  // its id, never 0
  bool Stop(uint64_t id);                        // false when it was not playing
  // True until the voice has been stopped, or has ended and been reported.
  bool Playing(uint64_t id);
  // False when the voice still plays after `timeout`.
  bool WaitEnd(uint64_t id, std::chrono::milliseconds timeout);
  bool Idle();
  bool Silent();  // no voice plays (ended ones may wait to be reported)

  // Audio thread: the next `frames` frames of the mix. True when no voice is left playing.
  bool Render(float* out, size_t frames);

 private:
  struct Entry {
    uint64_t id;
    std::unique_ptr<Voice> voice;
  };
  void Reap();
  void ReportBatch(std::unique_lock<std::mutex>& hold);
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
  bool lazyEnds_ = false;
  int waiters_ = 0;  // in WaitEnd
  bool quit_ = false;
  std::thread reaper_;
};

// Soft clipping: linear up to the knee, then bending smoothly towards full scale.
float SoftClip(float x);

}  // namespace win16::mm
