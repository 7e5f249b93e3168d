// Without an audio device: no wave device is counted, sounds fail, and it is said once.
#include <gtest/gtest.h>

#include "support/testenv.h"
#include "windows.h"

namespace {

TEST(NoDevice, UnopenableCaptureFallsBackToNull) {
  testenv::TempDir dir;
  testenv::WriteFile(dir / "file", "");
  // A directory that cannot be made: its parent is a file.
  testenv::ScopedEnv audio("WIN16_AUDIO", ("capture:" + (dir / "file") + "/sub").c_str());
  testenv::ScopedEnv windir("WIN16_WINDIR", dir.path().c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(waveOutGetNumDevs(), 0u);
  EXPECT_EQ(waveOutGetNumDevs(), 0u);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot open audio \"capture\""), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once";

  testenv::WriteFile(dir / "beep.wav", "");
  EXPECT_FALSE(sndPlaySound((dir / "beep.wav").c_str(), SND_SYNC));
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
}

}  // namespace
