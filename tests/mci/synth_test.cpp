// The synthesizer's own process seen from the sequencer: it dies mid-song, it hangs, it leaves
// after the keep time, it cannot load its SoundFont. Songs end, nothing waits for ever, nothing
// is left a zombie.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "mcitest.h"
#include "windows.h"

using namespace mcitest;

namespace {

class SynthProcess : public testing::Test {
 protected:
  void TearDown() override { Mci("close all"); }
  // The one process, once it is there.
  int TheSynth() {
    std::vector<int> synths;
    testenv::WaitFor([&] { return (synths = SynthProcesses()).size() == 1; }, 2000);
    return synths.size() == 1 ? synths[0] : 0;
  }
  std::string tune_ = Medium("tune.mid", "tune.mid");
};

TEST_F(SynthProcess, KilledMidSongEndsTheSongAndTheNextOpenStartsAnother) {
  ASSERT_EQ(Mci("open " + tune_ + " alias doit"), 0u);
  ASSERT_EQ(Mci("play doit"), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int first = TheSynth();
  ASSERT_GT(first, 0);
  size_t logBefore = SoundLog().size();
  ASSERT_EQ(kill(first, SIGKILL), 0);
  // What was rendered ahead plays out (a third of a second at most), then the song ends.
  ASSERT_TRUE(WaitModeLeaves("doit", "playing", 3000));
  EXPECT_LT(std::stoi(Status("doit", "position")), 1500);
  ASSERT_EQ(SoundLog().size(), logBefore + 1);
  EXPECT_EQ(SoundLog().back().event, "end");
  EXPECT_TRUE(testenv::WaitFor([] { return SynthProcesses().empty(); }, 2000)) << "not reaped";
  // Playing it again renders nothing more; the next open has a process of its own.
  EXPECT_EQ(Mci("play doit wait"), 0u);
  EXPECT_EQ(Mci("close doit"), 0u);
  ASSERT_EQ(Mci("open " + tune_ + " alias again"), 0u);
  EXPECT_NE(TheSynth(), first);
  EXPECT_EQ(Mci("play again wait"), 0u);
  EXPECT_EQ(Status("again", "position"), "1500");
  EXPECT_EQ(SoundLog().back().event, "end");
}

TEST_F(SynthProcess, HungIsKilledAfterItsAnswerTimeAndTheNextOpenStartsAnother) {
  ASSERT_EQ(Mci("open " + tune_ + " alias doit"), 0u);
  int first = TheSynth();
  ASSERT_GT(first, 0);
  ASSERT_EQ(kill(first, SIGSTOP), 0);
  // A seek waits for the process's answer; a process that never answers is killed.
  auto before = std::chrono::steady_clock::now();
  Mci("seek doit to 500");
  auto waited = std::chrono::steady_clock::now() - before;
  EXPECT_GE(waited, std::chrono::seconds(4));
  EXPECT_LT(waited, std::chrono::seconds(8));
  EXPECT_TRUE(testenv::WaitFor([] { return SynthProcesses().empty(); }, 2000)) << "not reaped";
  EXPECT_EQ(Mci("close doit"), 0u);
  ASSERT_EQ(Mci("open " + tune_ + " alias again"), 0u);
  EXPECT_NE(TheSynth(), first);
  EXPECT_EQ(Mci("play again from 1000 wait"), 0u);
  EXPECT_EQ(Status("again", "position"), "1500");
}

TEST_F(SynthProcess, StaysForTheNextSongThenLeavesAfterTheKeepTime) {
  ASSERT_EQ(Mci("open " + tune_ + " alias doit"), 0u);
  int first = TheSynth();
  EXPECT_EQ(Mci("play doit from 1000 wait"), 0u);
  EXPECT_EQ(Mci("close doit"), 0u);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_EQ(Mci("open " + tune_ + " alias doit"), 0u);
  EXPECT_EQ(TheSynth(), first);
  EXPECT_EQ(Mci("close doit"), 0u);
  auto closed = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(8));
  EXPECT_EQ(SynthProcesses(), std::vector<int>{first}) << "left before the keep time";
  EXPECT_TRUE(testenv::WaitFor([] { return SynthProcesses().empty(); }, 5000))
      << "still there (or a zombie) "
      << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - closed)
             .count()
      << " s after the last song closed";
}

TEST_F(SynthProcess, AFontThatIsNoSoundFontFailsTheOpenWithoutHanging) {
  testenv::ScopedEnv junk("WIN16_SOUNDFONT", Junk("junk.sf2", "RIFF and nothing more").c_str());
  EXPECT_EQ(midiOutGetNumDevs(), 1u);  // a readable file counts; only loading it tells
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(Mci("open " + tune_ + " alias doit"), MCIERR_DEVICE_NOT_READY);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
  EXPECT_EQ(Status("doit"), "");
}

}  // namespace
