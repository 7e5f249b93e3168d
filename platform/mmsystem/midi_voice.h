// A MIDI song in the mix: the driver's song rendered at the mixer's rate, with the position
// the sequencer reports and the pause and end point it sets.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "drivers/midi.h"
#include "mmsystem/voice.h"

namespace win16::mm {

// Shared by the sequencer and the voice (which the mixer owns and may outlive the device).
struct MidiPlayback {
  MidiPlayback(const drv::MidiDriver& driver, drv::MidiSong* song, int rate)
      : driver(driver), song(song), rate(rate) {}
  ~MidiPlayback() { driver.close(song); }

  const drv::MidiDriver& driver;
  drv::MidiSong* const song;
  const int rate;
  std::atomic<uint64_t> frames{0};           // rendered since the song was last moved
  std::atomic<uint64_t> stopAt{UINT64_MAX};  // in `frames`: the end of a `play ... to`
  std::atomic<bool> paused{false};
};

class MidiVoice : public Voice {
 public:
  explicit MidiVoice(std::shared_ptr<MidiPlayback> playback) : playback_(std::move(playback)) {}
  size_t Render(float* out, size_t frames) override;

 private:
  std::shared_ptr<MidiPlayback> playback_;
};

}  // namespace win16::mm
