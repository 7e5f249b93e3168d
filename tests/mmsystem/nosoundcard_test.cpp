// The SDL audio driver on a machine without a sound card: ALSA finds no device, and the start
// says so in one line of its own instead of ALSA's.
#include <gtest/gtest.h>

#include "support/testenv.h"
#include "windows.h"

namespace {

TEST(NoSoundCard, OneLineSaysSoundIsOff) {
  testenv::TempDir dir;
  // An ALSA configuration with no cards, and SDL kept to ALSA whatever this machine has.
  testenv::WriteFile(dir / "asound.conf", "");
  testenv::ScopedEnv config("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str());
  testenv::ScopedEnv sdl("SDL_AUDIODRIVER", "alsa");
  testenv::ScopedEnv audio("WIN16_AUDIO", "sdl");
  testenv::ScopedEnv windir("WIN16_WINDIR", dir.path().c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(waveOutGetNumDevs(), 0u);
  testenv::WriteFile(dir / "beep.wav", "");
  EXPECT_FALSE(sndPlaySound((dir / "beep.wav").c_str(), SND_SYNC));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_TRUE(said.starts_with("win16: cannot open audio \"sdl\" (")) << said;
  EXPECT_TRUE(said.ends_with("), sound is off\n")) << said;
}

}  // namespace
