// The null audio driver: no device. Sounds cannot play and nothing is recorded.
#include "drivers/audio.h"

namespace win16::drv {

namespace {

bool Open(const char*, AudioPull, void*, AudioFormat* format) {
  *format = AudioFormat{};
  return true;
}
void Close() {}
bool Pause(bool) { return true; }
void Record(const SoundEvent&) {}

}  // namespace

const AudioDriver kNullAudio = {"null", Open, Close, Pause, Record, nullptr};

}  // namespace win16::drv
