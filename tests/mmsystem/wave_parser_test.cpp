// The wave parser and decoder: the formats we play, the damage we refuse.
#include <gtest/gtest.h>

#include <cmath>

#include "mmsystem/wave_format.h"
#include "wave_builder.h"

using namespace wavetest;
using win16::mm::DecodeStereo;
using win16::mm::ParseWave;
using win16::mm::SampleType;
using win16::mm::WaveInfo;

namespace {

std::optional<WaveInfo> Parse(const Bytes& b) { return ParseWave(b.data(), b.size()); }

struct FormatCase {
  const char* name;
  Tone tone;
  SampleType type;
};

TEST(WaveParser, AcceptsEachFormatAndDecodesTheTone) {
  auto tone = [](uint16_t tag, int bits, int channels, uint32_t rate, bool ext = false) {
    Tone t;
    t.tag = tag;
    t.bits = bits;
    t.channels = channels;
    t.rate = rate;
    t.extensible = ext;
    return t;
  };
  const FormatCase cases[] = {
      {"u8 mono", tone(1, 8, 1, 8000), SampleType::U8},
      {"s16 stereo", tone(1, 16, 2, 44100), SampleType::S16},
      {"s24 mono", tone(1, 24, 1, 96000), SampleType::S24},
      {"s32 stereo", tone(1, 32, 2, 48000), SampleType::S32},
      {"f32 mono", tone(3, 32, 1, 22050), SampleType::F32},
      {"lowest rate", tone(1, 16, 1, 1000), SampleType::S16},
      {"highest rate", tone(1, 16, 1, 192000), SampleType::S16},
      {"extensible s24 5.1", tone(1, 24, 6, 48000, true), SampleType::S24},
      {"extensible f32 7.1", tone(3, 32, 8, 48000, true), SampleType::F32},
      {"extensible s16 3ch", tone(1, 16, 3, 11025, true), SampleType::S16},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes image = MakeWave(c.tone);
    auto info = Parse(image);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, c.type);
    EXPECT_EQ(info->channels, c.tone.channels);
    EXPECT_EQ(info->rate, c.tone.rate);
    EXPECT_EQ(info->frames, size_t(c.tone.seconds * c.tone.rate));

    // Same tone on every channel: after the downmix both sides carry it at its amplitude.
    std::vector<float> out(2 * info->frames);
    DecodeStereo(*info, image.data(), 0, info->frames, out.data());
    double tolerance = c.tone.bits == 8 ? 0.02 : 1e-3;
    for (size_t f = 0; f < info->frames; f += 7) {
      double want = c.tone.amplitude * std::sin(2 * M_PI * c.tone.hertz * double(f) / c.tone.rate);
      ASSERT_NEAR(out[2 * f], want, tolerance) << "frame " << f;
      ASSERT_NEAR(out[2 * f + 1], want, tolerance) << "frame " << f;
    }
  }
}

TEST(WaveParser, FindsChunksInAnyOrderPastOddSizedOthers) {
  Tone t;
  Bytes fmt = Chunk("fmt ", FormatBody(t)), data = Chunk("data", SampleData(t));
  Bytes odd = Chunk("LIST", Bytes(5, 'x'));  // padded to 6
  for (const Bytes& image : {Riff({odd, data, Chunk("fact", Bytes(4)), fmt}),
                             Riff({fmt, odd, data, Chunk("junk", Bytes(3))})}) {
    auto info = Parse(image);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, size_t(t.seconds * t.rate));
    EXPECT_EQ(memcmp(image.data() + info->dataOffset, SampleData(t).data(), 16), 0);
  }
}

TEST(WaveParser, RefusesWhatItCannotPlay) {
  Tone t;
  Bytes good = MakeWave(t);
  const size_t fmtBody = 20;  // offsets inside the "fmt " body of MakeWave's layout
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  auto retag = [](Tone base, auto change) {
    change(base);
    return MakeWave(base);
  };
  Tone ext = t;
  ext.extensible = true;
  Bytes extensible = MakeWave(ext);
  struct Case {
    const char* name;
    Bytes image;
  } cases[] = {
      {"empty", {}},
      {"riff only", Bytes(good.begin(), good.begin() + 4)},
      {"no chunks", Bytes(good.begin(), good.begin() + 12)},
      {"not wave", with([](Bytes& b) { memcpy(b.data() + 8, "AVI ", 4); })},
      {"format cut short", Bytes(good.begin(), good.begin() + 12 + 8 + 10)},
      {"data shorter than declared", Bytes(good.begin(), good.end() - 1)},
      {"no data", Riff({Chunk("fmt ", FormatBody(t))})},
      {"no format", Riff({Chunk("data", SampleData(t))})},
      {"no frames", Riff({Chunk("fmt ", FormatBody(t)), Chunk("data", {})})},
      {"adpcm", with([&](Bytes& b) { Put16(b, fmtBody, 2); })},
      {"12 bits", retag(t, [](Tone& x) { x.bits = 12; })},
      {"64-bit float", retag(t,
                             [](Tone& x) {
                               x.tag = 3;
                               x.bits = 64;
                             })},
      {"zero channels", with([&](Bytes& b) { Put16(b, fmtBody + 2, 0); })},
      {"nine channels", retag(t, [](Tone& x) { x.channels = 9; })},
      {"zero rate", with([&](Bytes& b) { Put32(b, fmtBody + 4, 0); })},
      {"rate too low", retag(t, [](Tone& x) { x.rate = 999; })},
      {"rate too high", retag(t, [](Tone& x) { x.rate = 192001; })},
      {"block align mismatch", with([&](Bytes& b) { Put16(b, fmtBody + 12, 4); })},
      {"extensible unknown subformat",
       [&] {
         Bytes b = extensible;
         b[fmtBody + 24 + 5] ^= 1;
         return b;
       }()},
      {"extensible valid bits over container",
       [&] {
         Bytes b = extensible;
         Put16(b, fmtBody + 18, 24);
         return b;
       }()},
      {"extensible too short",
       [&] {
         Bytes b = extensible;
         Put16(b, fmtBody + 16, 0);
         return b;
       }()},
  };
  for (const Case& c : cases) EXPECT_FALSE(Parse(c.image)) << c.name;
}

// A wave image whose data chunk holds `bytes` bytes of 8-bit silence.
Bytes Silence(const Tone& format, size_t bytes) {
  Bytes image = Riff({Chunk("fmt ", FormatBody(format)), Chunk("data", {})});
  Put32(image, image.size() - 4, uint32_t(bytes));
  image.resize(image.size() + bytes, 0x80);
  return image;
}

TEST(WaveParser, LimitsLengthAndSize) {
  Tone mono{.bits = 8, .channels = 1, .rate = 1000};
  EXPECT_TRUE(Parse(Silence(mono, 600 * 1000))) << "ten minutes";
  EXPECT_FALSE(Parse(Silence(mono, 600 * 1000 + 1))) << "a frame more";

  // 64 MiB of data is the most we take, however short it plays.
  Tone wide{.bits = 8, .channels = 8, .rate = 192000};
  EXPECT_TRUE(Parse(Silence(wide, win16::mm::kMaxWaveData)));
  EXPECT_FALSE(Parse(Silence(wide, win16::mm::kMaxWaveData + 8)));
}

TEST(WaveDecode, SampleScalesAndDownmix) {
  struct Case {
    const char* name;
    Tone tone;
    Bytes frame;
    float left, right;
  } cases[] = {
      {"u8 floor", {.bits = 8}, {0x00}, -1.0f, -1.0f},
      {"u8 middle", {.bits = 8}, {0x80}, 0.0f, 0.0f},
      {"s16 floor", {.bits = 16}, {0x00, 0x80}, -1.0f, -1.0f},
      {"s24 half", {.bits = 24}, {0x00, 0x00, 0x40}, 0.5f, 0.5f},
      {"s32 quarter", {.bits = 32}, {0, 0, 0, 0x20}, 0.25f, 0.25f},
      {"f32 minus half", {.tag = 3, .bits = 32}, {0, 0, 0, 0xBF}, -0.5f, -0.5f},
      {"f32 nan is silence", {.tag = 3, .bits = 32}, {0, 0, 0xC0, 0x7F}, 0.0f, 0.0f},
      {"f32 infinity is bounded", {.tag = 3, .bits = 32}, {0, 0, 0x80, 0x7F}, 4.0f, 4.0f},
      {"stereo stays apart", {.bits = 8, .channels = 2}, {0xC0, 0x80}, 0.5f, 0.0f},
      // 5.1 without a mask: FL FR FC LFE BL BR; each side sums 1 + 0.707 + 0.707.
      {"5.1 centre",
       {.bits = 8, .channels = 6},
       {0x80, 0x80, 0xFF, 0x80, 0x80, 0x80},
       0.707f * 127 / 128 / 2.414f,
       0.707f * 127 / 128 / 2.414f},
      {"5.1 low frequency dropped",
       {.bits = 8, .channels = 6},
       {0x80, 0x80, 0x80, 0xFF, 0x80, 0x80},
       0.0f,
       0.0f},
      {"quad back right",
       {.bits = 8, .channels = 4},
       {0x80, 0x80, 0x80, 0x00},
       0.0f,
       -0.707f / 1.707f},
      // A mask places the channels: centre, low frequency, back centre.
      {"mask centre and lfe",
       {.bits = 8, .channels = 3, .extensible = true, .channelMask = 0x4 | 0x8 | 0x100},
       {0xFF, 0x80, 0x80},
       0.707f * 127 / 128 / 1.207f,
       0.707f * 127 / 128 / 1.207f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tone t = c.tone;
    t.seconds = 0;
    Bytes image = Riff({Chunk("fmt ", FormatBody(t)), Chunk("data", c.frame)});
    auto info = Parse(image);
    ASSERT_TRUE(info);
    float out[2];
    DecodeStereo(*info, image.data(), 0, 1, out);
    EXPECT_NEAR(out[0], c.left, 1e-3);
    EXPECT_NEAR(out[1], c.right, 1e-3);
  }
}

}  // namespace
