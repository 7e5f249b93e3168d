// The MIDI and video drivers: one of each kind so far, each loaded from its own library at the
// first open.
#include "drivers/driver.h"
#include "drivers/midi.h"
#include "drivers/video.h"

namespace win16::drv {

MidiDriver Completed(const MidiDriver& driver) {
  MidiDriver d = driver;
  FillDefault(d.bootstrap, [] { return false; });
  FillDefault(d.soundFont, [] { return std::string(); });
  FillDefault(d.open,
              [](const std::vector<uint8_t>&, int, uint32_t) -> MidiSong* { return nullptr; });
  FillDefault(d.render, [](MidiSong*, float*, size_t) { return size_t(0); });
  FillDefault(d.seek, [](MidiSong*, uint32_t) {});
  FillDefault(d.close, [](MidiSong*) {});
  return d;
}

VideoDriver Completed(const VideoDriver& driver) {
  VideoDriver d = driver;
  FillDefault(d.bootstrap, [] { return false; });
  FillDefault(d.open, [](const char*, int, VideoInfo*) -> VideoClip* { return nullptr; });
  FillDefault(d.decode,
              [](VideoClip*, std::vector<float>*, VideoPicture*) { return VideoStep::Error; });
  FillDefault(d.seek, [](VideoClip*, uint32_t) { return false; });
  FillDefault(d.close, [](VideoClip*) {});
  return d;
}

const MidiDriver& Midi() {
  static const MidiDriver* const kTable[] = {&kFluidSynthMidi};
  static const MidiDriver driver = Completed(*kTable[0]);
  return driver;
}

const VideoDriver& Video() {
  static const VideoDriver* const kTable[] = {&kFfmpegVideo};
  static const VideoDriver driver = Completed(*kTable[0]);
  return driver;
}

}  // namespace win16::drv
