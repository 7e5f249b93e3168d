// The SDL driver on SDL's own dummy output: the real driver code, no sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/testenv.h"
#include "wave_builder.h"
#include "windows.h"

namespace {

// SDL names its device thread "SDLAudio..."; it runs only while a device is open.
bool DeviceThreadRuns() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("SDLAudio", 0) == 0) return true;
  }
  return false;
}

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

  // A while without sound closes the device; the next sound opens it again and plays in full.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (DeviceThreadRuns() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_FALSE(DeviceThreadRuns()) << "the idle device stays open";
  t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(sndPlaySound((dir / "t.wav").c_str(), SND_SYNC));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(180));
  EXPECT_TRUE(DeviceThreadRuns());
}

}  // namespace
