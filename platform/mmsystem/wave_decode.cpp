// Decoding wave sample data to stereo float, mixing surround layouts down.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "mmsystem/wave_format.h"

namespace win16::mm {

namespace {

constexpr float kFloatLimit = 4.0f;

struct Gains {
  float left, right;
};

// Where each speaker position of a channel mask lands, in mask bit order.
constexpr Gains kSpeakerGains[18] = {
    {1.0f, 0.0f},     {0.0f, 1.0f},     {0.707f, 0.707f},  // front left, right, centre
    {0.0f, 0.0f},                                          // low frequency: left out
    {0.707f, 0.0f},   {0.0f, 0.707f},                      // back left, right
    {0.924f, 0.383f}, {0.383f, 0.924f},                    // front left and right of centre
    {0.5f, 0.5f},                                          // back centre
    {0.707f, 0.0f},   {0.0f, 0.707f},                      // side left, right
    {0.5f, 0.5f},                                          // top centre
    {0.707f, 0.0f},   {0.5f, 0.5f},     {0.0f, 0.707f},    // top front
    {0.707f, 0.0f},   {0.5f, 0.5f},     {0.0f, 0.707f},    // top back
};

// The usual layouts when a file names none: mono, stereo, 3.0, quad, 5.0, 5.1, 6.1, 7.1.
constexpr uint32_t kDefaultMasks[9] = {0, 0x4, 0x3, 0x7, 0x33, 0x37, 0x3F, 0x70F, 0x63F};

// Per channel, its share of left and right, scaled so that full-scale input stays in range.
void Matrix(const WaveInfo& info, Gains* gains) {
  int n = info.channels;
  if (n == 1) {
    gains[0] = {1.0f, 1.0f};
    return;
  }
  if (n == 2) {
    gains[0] = {1.0f, 0.0f};
    gains[1] = {0.0f, 1.0f};
    return;
  }
  uint32_t mask = info.channelMask;
  if (std::popcount(mask) != n || mask >= (1u << 18)) mask = kDefaultMasks[n];
  float sumLeft = 0, sumRight = 0;
  for (int c = 0; c < n; ++c) {
    int bit = std::countr_zero(mask);
    mask &= mask - 1;
    gains[c] = kSpeakerGains[bit];
    sumLeft += gains[c].left;
    sumRight += gains[c].right;
  }
  for (int c = 0; c < n; ++c) {
    gains[c].left /= sumLeft;
    gains[c].right /= sumRight;
  }
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float Sample(SampleType type, const uint8_t* p) {
  switch (type) {
    case SampleType::U8: return (int(p[0]) - 128) * (1.0f / 128);
    case SampleType::S16: return int16_t(p[0] | p[1] << 8) * (1.0f / 32768);
    case SampleType::S24:  // placed in the top three bytes, so the sign comes along
      return int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) *
             (1.0f / 2147483648.0f);
    case SampleType::S32: return int32_t(Le32(p)) * (1.0f / 2147483648.0f);
    case SampleType::F32: {
      uint32_t bits = Le32(p);
      float f;
      memcpy(&f, &bits, sizeof f);
      // Out-of-range values would poison the whole mix: NaN is silence, the rest is bounded.
      return std::isnan(f) ? 0.0f : std::clamp(f, -kFloatLimit, kFloatLimit);
    }
  }
  return 0.0f;
}

int BytesOf(SampleType type) {
  switch (type) {
    case SampleType::U8: return 1;
    case SampleType::S16: return 2;
    case SampleType::S24: return 3;
    default: return 4;
  }
}

}  // namespace

void DecodeStereo(const WaveInfo& info, const uint8_t* image, size_t first, size_t count,
                  float* out) {
  Gains gains[8];
  Matrix(info, gains);
  const int width = BytesOf(info.type);
  const uint8_t* frame = image + info.dataOffset + first * info.blockAlign;
  for (size_t f = 0; f < count; ++f, frame += info.blockAlign) {
    float left = 0, right = 0;
    for (int c = 0; c < info.channels; ++c) {
      float s = Sample(info.type, frame + c * width);
      left += s * gains[c].left;
      right += s * gains[c].right;
    }
    out[2 * f] = left;
    out[2 * f + 1] = right;
  }
}

}  // namespace win16::mm
