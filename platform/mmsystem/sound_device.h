// The process's sound output: the audio driver, opened at first use and kept open, and the
// mixer it plays. Each sound is reported (sound.log of the capture driver, trace "sound").
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "drivers/audio.h"
#include "mmsystem/mixer.h"

namespace win16::mm {

struct SoundTag {
  const char* voice;  // "wave", "midi", "video"
  std::string source;
  unsigned flags;
};

class SoundDevice {
 public:
  static SoundDevice& Get();  // opens the driver on the first call

  bool HasOutput() const { return format_.output; }
  int Rate() const { return format_.rate; }

  // Starts the voice and reports "start"; 0 when there is no output.
  uint64_t Play(std::unique_ptr<Voice> voice, SoundTag tag);
  // Stops the voice and reports "stop"; false when it was no longer playing.
  bool Stop(uint64_t id);
  bool Playing(uint64_t id);
  // Waits for the voice to end. A device that stops pulling (lost, or stalled) must not hold
  // the caller for ever: after `limit` the voice is stopped.
  void WaitEnd(uint64_t id, std::chrono::milliseconds limit);

  // Reports an event of a sound that did not start (refused, failed).
  void Report(const char* event, const SoundTag& tag);

 private:
  SoundDevice();
  void Ended(uint64_t id);
  void PauseWhenSilent();
  static void Pull(void* self, float* out, int frames);

  drv::AudioFormat format_;
  drv::AudioDriver driver_{};
  std::unique_ptr<Mixer> mixer_;
  std::mutex control_;  // pause state and tags
  std::unordered_map<uint64_t, SoundTag> tags_;
};

}  // namespace win16::mm
