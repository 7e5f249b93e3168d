#include "wave_builder.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace wavetest {

namespace {

void Append16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Append32(Bytes& b, uint32_t v) {
  Append16(b, v & 0xffff);
  Append16(b, v >> 16);
}

}  // namespace

void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xffff);
  Put16(b, at + 2, v >> 16);
}

Bytes Chunk(const std::string& id, const Bytes& body) {
  Bytes b(id.begin(), id.end());
  Append32(b, uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  Put32(b, 4, uint32_t(b.size() - 8));
  return b;
}

Bytes FormatBody(const Tone& t) {
  Bytes b;
  Append16(b, t.extensible ? 0xFFFE : t.tag);
  Append16(b, uint32_t(t.channels));
  Append32(b, t.rate);
  uint32_t block = uint32_t(t.channels * t.bits / 8);
  Append32(b, t.rate * block);
  Append16(b, block);
  Append16(b, uint32_t(t.bits));
  if (t.extensible) {
    Append16(b, 22);
    Append16(b, uint32_t(t.bits));
    Append32(b, t.channelMask);
    Append16(b, t.tag);
    const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    b.insert(b.end(), std::begin(tail), std::end(tail));
  }
  return b;
}

Bytes SampleData(const Tone& t) {
  Bytes b;
  size_t frames = size_t(t.seconds * t.rate);
  for (size_t f = 0; f < frames; ++f) {
    double v = t.amplitude * std::sin(2 * M_PI * t.hertz * double(f) / t.rate);
    for (int c = 0; c < t.channels; ++c) {
      if (t.tag == 3) {
        float x = float(v);
        uint32_t bits;
        memcpy(&bits, &x, 4);
        Append32(b, bits);
      } else if (t.bits == 8) {
        b.push_back(uint8_t(std::lrint(128 + v * 127)));
      } else {
        int64_t s = std::llrint(v * double((int64_t(1) << (t.bits - 1)) - 1));
        for (int i = 0; i < t.bits / 8; ++i) b.push_back(uint8_t(uint64_t(s) >> (8 * i)));
      }
    }
  }
  return b;
}

Bytes MakeWave(const Tone& t) {
  return Riff({Chunk("fmt ", FormatBody(t)), Chunk("data", SampleData(t))});
}

std::vector<int16_t> CapturedSamples(const std::string& wavPath, size_t fromByte) {
  std::ifstream in(wavPath, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out;
  if (b.size() < 44) return out;
  uint32_t dataBytes = uint32_t(b[40] | b[41] << 8 | b[42] << 16 | uint32_t(b[43]) << 24);
  size_t end = std::min(b.size(), size_t(44) + dataBytes);
  for (size_t at = 44 + fromByte; at + 1 < end; at += 2)
    out.push_back(int16_t(b[at] | b[at + 1] << 8));
  return out;
}

double Rms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size())) / 32768.0;
}

}  // namespace wavetest
