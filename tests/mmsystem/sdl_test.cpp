// The SDL driver on SDL's own dummy output: the real driver code, no sound card.
#include <gtest/gtest.h>

#include <chrono>

#include "support/testenv.h"
#include "wave_builder.h"
#include "windows.h"

namespace {

TEST(SdlAudio, PlaysThroughSdl) {
  testenv::TempDir dir;
  testenv::ScopedEnv audio("WIN16_AUDIO", "sdl");
  testenv::ScopedEnv sdl("SDL_AUDIODRIVER", "dummy");
  testenv::ScopedEnv windir("WIN16_WINDIR", dir.path().c_str());
  wavetest::Bytes b = wavetest::MakeWave({.seconds = 0.2});
  testenv::WriteFile(dir / "t.wav", std::string(b.begin(), b.end()));

  ASSERT_EQ(waveOutGetNumDevs(), 1u);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(sndPlaySound((dir / "t.wav").c_str(), SND_SYNC));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(180))
      << "the dummy device consumes the mix in real time";
  EXPECT_TRUE(sndPlaySound((dir / "t.wav").c_str(), SND_ASYNC));
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
}

}  // namespace
