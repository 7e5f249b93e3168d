// The null audio driver: no device. Sounds cannot play and nothing is recorded.
#include "drivers/audio.h"

namespace win16::drv {

const AudioDriver kNullAudio = {
    .name = "null",
    .bootstrap =
        [](const char*, AudioPull, void*, AudioFormat* format) {
          *format = AudioFormat{};
          return true;
        },
};

}  // namespace win16::drv
