// Standard MIDI files (and RIFF RMID files around one): checked whole before they play, and
// measured, so a damaged file fails its open and the device knows its length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace win16::mm {

struct MidiFile {
  std::vector<uint8_t> smf;  // the standard MIDI file itself (unwrapped from RMID)
  uint32_t ticks = 0;        // length in ticks: the longest track
  uint32_t lengthMs = 0;
  // Tempo changes in tick order: from `tick` on, one quarter note lasts `usPerQuarter`.
  struct Tempo {
    uint32_t tick;
    uint32_t usPerQuarter;
  };
  std::vector<Tempo> tempo;
  int division = 96;  // ticks per quarter note, or for SMPTE time -(frames/s * ticks/frame)
};

// Null when the image is not a complete, well-formed MIDI file.
std::optional<MidiFile> ParseMidiFile(const uint8_t* data, size_t size);

// Times in milliseconds and ticks, through the tempo map.
uint32_t MidiTickToMs(const MidiFile& file, uint32_t tick);
uint32_t MidiMsToTick(const MidiFile& file, uint32_t ms);

}  // namespace win16::mm
