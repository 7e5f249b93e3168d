// The MIDI driver contract: a General MIDI synthesizer that renders a standard MIDI file into
// stereo float frames. MMSYSTEM owns the policy (devices, voices, positions); the driver owns
// the synthesizer and its SoundFont. The shape every driver follows is in drivers/driver.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win16::drv {

struct MidiSong;  // one file loaded into the synthesizer

// The largest MIDI file that is read and handed to a synthesizer.
constexpr size_t kMaxMidiFile = 16 << 20;

// Operations a driver leaves out do nothing (MMSYSTEM fills them in; see Completed).
struct MidiDriver {
  const char* name = nullptr;
  // Whether the synthesizer is installed here. Loads nothing.
  bool (*bootstrap)() = nullptr;
  // The SoundFont that would be loaded ($WIN16_SOUNDFONT, then the usual GM fonts), "" when
  // none or no synthesizer is installed. Loads nothing.
  std::string (*soundFont)() = nullptr;
  // Starts the synthesizer and its SoundFont on first use (kept until a while after the last
  // song closed; may wait a few seconds for it) and readies `smf` to render at `rate` from `tick`.
  // NULL when the synthesizer cannot start or already plays a song.
  MidiSong* (*open)(const std::vector<uint8_t>& smf, int rate, uint32_t tick) = nullptr;
  // Audio thread: up to `frames` stereo frames; fewer once the song and its last notes ended.
  size_t (*render)(MidiSong* song, float* out, size_t frames) = nullptr;
  // Not while rendering: moves to `tick` and silences the notes that sound.
  void (*seek)(MidiSong* song, uint32_t tick) = nullptr;
  void (*close)(MidiSong* song) = nullptr;
};

// MMSYSTEM's choice. Every operation is there.
const MidiDriver& Midi();
// `driver` with each operation it left out doing nothing.
MidiDriver Completed(const MidiDriver& driver);

// FluidSynth, from libwin16_midi.so, run in a process of its own (win16-synth) started at the
// first open (see drivers/midi/synth_channel.h).
extern const MidiDriver kFluidSynthMidi;

}  // namespace win16::drv
