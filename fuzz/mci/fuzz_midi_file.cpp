// MIDI files from outside: the checker must refuse or accept any bytes without reading past
// them, and its time conversions must stay within the file's length.
#include <cstdint>
#include <cstdlib>

#include "mmsystem/midi_file.h"

using namespace win16::mm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<MidiFile> file = ParseMidiFile(data, size);
  if (!file) return 0;
  if (file->smf.size() > size) abort();
  for (uint32_t ms : {0u, file->lengthMs / 2, file->lengthMs, UINT32_MAX})
    if (MidiMsToTick(*file, ms) > file->ticks) abort();
  if (MidiTickToMs(*file, file->ticks) != file->lengthMs) abort();
  return 0;
}
