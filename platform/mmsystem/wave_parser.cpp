// The RIFF/WAVE parser. Chunks may come in any order with others between them; each is
// padded to an even size.
#include <cstring>

#include "mmsystem/wave_format.h"

namespace win16::mm {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The tail shared by the sub-format GUIDs of the basic formats; the first two bytes hold the tag.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return uint32_t(Get16(p)) | uint32_t(Get16(p + 2)) << 16; }

std::optional<SampleType> TypeOf(uint16_t tag, uint16_t bits) {
  if (tag == kFormatPcm) {
    switch (bits) {
      case 8: return SampleType::U8;
      case 16: return SampleType::S16;
      case 24: return SampleType::S24;
      case 32: return SampleType::S32;
    }
  } else if (tag == kFormatFloat && bits == 32) {
    return SampleType::F32;
  }
  return std::nullopt;
}

// Reads the "fmt " chunk body into `info`; false when we cannot play that format.
bool ReadFormat(const uint8_t* body, uint32_t size, WaveInfo& info) {
  if (size < 16) return false;
  uint16_t tag = Get16(body);
  int channels = Get16(body + 2);
  uint32_t rate = Get32(body + 4);
  uint16_t blockAlign = Get16(body + 12);
  uint16_t bits = Get16(body + 14);
  if (tag == kFormatExtensible) {
    if (size < 40 || Get16(body + 16) < 22) return false;
    uint16_t validBits = Get16(body + 18);
    if (validBits > bits) return false;
    info.channelMask = Get32(body + 20);
    const uint8_t* guid = body + 24;
    if (memcmp(guid + 2, kGuidTail, sizeof kGuidTail) != 0) return false;
    tag = Get16(guid);
  }
  std::optional<SampleType> type = TypeOf(tag, bits);
  if (!type || channels < 1 || channels > 8) return false;
  if (rate < 1000 || rate > 192000) return false;
  if (blockAlign != uint32_t(channels) * (bits / 8)) return false;
  info.type = *type;
  info.channels = channels;
  info.rate = rate;
  info.blockAlign = blockAlign;
  return true;
}

}  // namespace

size_t WaveImageSize(const uint8_t* image) {
  if (!image || memcmp(image, "RIFF", 4) != 0 || memcmp(image + 8, "WAVE", 4) != 0) return 0;
  return size_t(Get32(image + 4)) + 8;
}

std::optional<WaveInfo> ParseWave(const uint8_t* image, size_t size) {
  if (!image || size < 12 || memcmp(image, "RIFF", 4) != 0 || memcmp(image + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WaveInfo info;
  bool haveFormat = false;
  size_t dataSize = 0;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= size && !(haveFormat && haveData)) {
    const uint8_t* chunk = image + at;
    uint32_t chunkSize = Get32(chunk + 4);
    bool fits = chunkSize <= size - at - 8;
    if (memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
      if (!fits || !ReadFormat(chunk + 8, chunkSize, info)) return std::nullopt;
      haveFormat = true;
    } else if (memcmp(chunk, "data", 4) == 0 && !haveData) {
      if (!fits || chunkSize > kMaxWaveData) return std::nullopt;
      info.dataOffset = at + 8;
      dataSize = chunkSize;
      haveData = true;
    } else if (!fits) {
      break;
    }
    at += 8 + size_t(chunkSize) + (chunkSize & 1);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  info.frames = dataSize / info.blockAlign;
  if (info.frames == 0 || info.frames > uint64_t(kMaxWaveSeconds) * info.rate) return std::nullopt;
  return info;
}

}  // namespace win16::mm
