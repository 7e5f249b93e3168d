// Wave images for the tests, built in memory: a tone in any format, and raw chunks for
// layouts and damage the parser must cope with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

using Bytes = std::vector<uint8_t>;

struct Tone {
  uint16_t tag = 1;  // 1 PCM, 3 float
  int bits = 16;
  int channels = 1;
  uint32_t rate = 22050;
  double seconds = 0.1;
  double hertz = 440;
  double amplitude = 0.5;
  bool extensible = false;
  uint32_t channelMask = 0;
};

Bytes Chunk(const std::string& id, const Bytes& body);  // padded to an even size
Bytes Riff(const std::vector<Bytes>& chunks);
Bytes FormatBody(const Tone& tone);
Bytes SampleData(const Tone& tone);  // the same tone on every channel
Bytes MakeWave(const Tone& tone);    // "fmt " then "data"

void Put16(Bytes& b, size_t at, uint32_t v);
void Put32(Bytes& b, size_t at, uint32_t v);

// Stereo 16-bit samples of a capture file from `fromByte` of its data on.
std::vector<int16_t> CapturedSamples(const std::string& wavPath, size_t fromByte = 0);
double Rms(const std::vector<int16_t>& samples);

}  // namespace wavetest
