// The resampler, the mixer and its clipping, without a device: the test pulls the mix itself.
#include "mmsystem/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "mmsystem/resampler.h"
#include "mmsystem/wave_voice.h"
#include "wave_builder.h"

using namespace wavetest;
using namespace win16::mm;

namespace {

std::vector<float> RenderAll(Voice& voice, size_t limit = 1 << 20) {
  std::vector<float> out;
  float block[2 * 300];
  while (out.size() < 2 * limit) {
    size_t n = voice.Render(block, 300);
    out.insert(out.end(), block, block + 2 * n);
    if (n < 300) break;
  }
  return out;
}

// Frequency from upward zero crossings of the left channel.
double Frequency(const std::vector<float>& stereo, int rate) {
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
  return crossings * double(rate) / double(stereo.size() / 2);
}

double RmsOf(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
  return std::sqrt(sum / double(to - from));
}

TEST(Resampler, KeepsPitchLengthAndLevel) {
  struct Case {
    uint32_t from, to;
  } cases[] = {{22050, 48000}, {8000, 48000},  {44100, 48000},
               {96000, 48000}, {48000, 48000}, {1000, 44100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    Tone t{
        .rate = c.from, .seconds = 0.5, .hertz = c.from < 2000 ? 100.0 : 1000.0, .amplitude = 0.5};
    WaveVoice voice(MakeWaveSound(MakeWave(t)), c.to, false);
    std::vector<float> out = RenderAll(voice);
    EXPECT_NEAR(double(out.size() / 2), 0.5 * c.to, 2.0);
    EXPECT_NEAR(Frequency(out, int(c.to)), t.hertz, t.hertz * 0.01);
    EXPECT_NEAR(RmsOf(out, out.size() / 10, out.size() * 9 / 10), 0.5 / std::sqrt(2.0), 0.01);
  }
}

TEST(WaveVoice, LoopsWithoutEnd) {
  Tone t{.rate = 48000, .seconds = 0.01};
  WaveVoice voice(MakeWaveSound(MakeWave(t)), 48000, true);
  std::vector<float> out = RenderAll(voice, 48000);
  EXPECT_EQ(out.size(), 2u * 48000);  // a full second from a sound of 10 ms
  EXPECT_NEAR(RmsOf(out, 0, out.size()), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(SoftClip, LinearBelowTheKneeAndNeverPastFullScale) {
  for (float x : {0.0f, 0.3f, -0.5f, 0.79f}) EXPECT_FLOAT_EQ(SoftClip(x), x);
  float last = 0;
  for (float x = 0.8f; x < 20; x += 0.05f) {
    float y = SoftClip(x);
    if (x < 2) {  // further out the curve meets full scale within float precision
      EXPECT_GT(y, last);
      EXPECT_LT(y, 1.0f);
    }
    EXPECT_GE(y, last);
    EXPECT_LE(y, 1.0f);
    EXPECT_FLOAT_EQ(SoftClip(-x), -y);
    last = y;
  }
}

// A constant level for a given number of frames.
class Level : public Voice {
 public:
  Level(float v, size_t frames) : v_(v), left_(frames) {}
  size_t Render(float* out, size_t frames) override {
    size_t n = std::min(frames, left_);
    for (size_t i = 0; i < 2 * n; ++i) out[i] = v_;
    left_ -= n;
    return n;
  }

 private:
  float v_;
  size_t left_;
};

TEST(Mixer, SumsVoicesAndReportsTheirEnd) {
  std::atomic<int> ended{0}, idle{0};
  std::atomic<uint64_t> lastEnded{0};
  Mixer mixer(
      [&](uint64_t id) {
        lastEnded = id;
        ++ended;
      },
      [&] { ++idle; });
  uint64_t a = mixer.Start(std::make_unique<Level>(0.25f, 100));
  uint64_t b = mixer.Start(std::make_unique<Level>(0.25f, 1000));
  std::vector<float> out(2 * 200);
  mixer.Render(out.data(), 200);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 150], 0.25f);
  EXPECT_TRUE(mixer.WaitEnd(a, std::chrono::seconds(10)));
  EXPECT_FALSE(mixer.WaitEnd(b, std::chrono::milliseconds(1))) << "nobody pulls b";
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(lastEnded, a);
  EXPECT_TRUE(mixer.Playing(b));
  EXPECT_FALSE(mixer.Idle());

  EXPECT_TRUE(mixer.Stop(b));
  EXPECT_FALSE(mixer.Stop(b));
  EXPECT_FALSE(mixer.Playing(b));
  EXPECT_TRUE(mixer.Idle());
  mixer.Render(out.data(), 200);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_EQ(ended, 1) << "a stopped voice has not ended by itself";
}

TEST(Mixer, ClipsTheSumSoftly) {
  Mixer mixer;
  for (int i = 0; i < 4; ++i) mixer.Start(std::make_unique<Level>(0.5f, 1000));
  float out[2 * 10];
  mixer.Render(out, 10);
  EXPECT_FLOAT_EQ(out[0], SoftClip(2.0f));
  EXPECT_LT(out[0], 1.0f);
}

}  // namespace
