// The MIDI driver contract: a General MIDI synthesizer that renders a standard MIDI file into
// stereo float frames. MMSYSTEM owns the policy (devices, voices, positions); the driver owns
// the synthesizer and its SoundFont.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win16::drv {

struct MidiSong;  // one file loaded into the synthesizer

struct MidiDriver {
  const char* name;
  // The SoundFont that would be loaded ($WIN16_SOUNDFONT, then the usual GM fonts), "" when
  // none or no synthesizer is installed. Loads nothing.
  std::string (*soundFont)();
  // Loads the synthesizer and its SoundFont on first use (kept until a while after the last
  // song closed) and readies `smf` to render at `rate` from `tick`. NULL when the synthesizer
  // cannot start or already plays a song.
  MidiSong* (*open)(const std::vector<uint8_t>& smf, int rate, uint32_t tick);
  // Audio thread: up to `frames` stereo frames; fewer once the song and its last notes ended.
  size_t (*render)(MidiSong* song, float* out, size_t frames);
  // Not while rendering: moves to `tick` and silences the notes that sound.
  void (*seek)(MidiSong* song, uint32_t tick);
  void (*close)(MidiSong* song);
};

const MidiDriver& OpenMidi();

}  // namespace win16::drv
