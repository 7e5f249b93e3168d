// Wave files: the RIFF/WAVE parser and the decoder of its sample data to stereo float.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace win16::mm {

enum class SampleType : uint8_t { U8, S16, S24, S32, F32 };

struct WaveInfo {
  SampleType type = SampleType::S16;
  int channels = 0;
  uint32_t rate = 0;
  uint32_t blockAlign = 0;
  uint32_t channelMask = 0;  // speaker positions of WAVE_FORMAT_EXTENSIBLE; 0 when not given
  size_t dataOffset = 0;     // of the first frame, from the start of the image
  size_t frames = 0;
};

// Limits beyond which a sound is refused.
constexpr size_t kMaxWaveData = 64u << 20;
constexpr uint32_t kMaxWaveSeconds = 600;

// Parses a complete wave image. Empty when it is not a wave file we can play: truncated
// headers, data shorter than declared, unknown formats, zero channels or rate, a block
// alignment that does not match the format, no frames, or beyond the limits above.
std::optional<WaveInfo> ParseWave(const uint8_t* image, size_t size);

// The size of a wave image in memory from its RIFF header (8 + the chunk size), or 0 when
// `image` does not start like one.
size_t WaveImageSize(const uint8_t* image);

// Decodes `count` frames starting at `first` of the image's data to interleaved stereo,
// mixing more channels down.
void DecodeStereo(const WaveInfo& info, const uint8_t* image, size_t first, size_t count,
                  float* out);

}  // namespace win16::mm
