// RIFF WAVE images of PCM sample data, mono.
#pragma once
#include <cstdint>
#include <vector>

namespace gendata {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

inline std::vector<uint8_t> WaveImage(const std::vector<uint8_t>& data, uint32_t rate,
                                      uint16_t bits) {
  uint16_t block = bits / 8;
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, uint32_t(4 + 8 + 16 + 8 + data.size()));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, rate);
  Put32(b, rate * block);
  Put16(b, block);
  Put16(b, bits);
  PutTag(b, "data");
  Put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

inline std::vector<uint8_t> Wave8(const std::vector<uint8_t>& samples, uint32_t rate) {
  return WaveImage(samples, rate, 8);
}

inline std::vector<uint8_t> Wave16(const std::vector<int16_t>& samples, uint32_t rate) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) Put16(data, uint16_t(s));
  return WaveImage(data, rate, 16);
}

}  // namespace gendata
