// The sequencer through mciSendString: a MIDI file plays into the mixer (voice "midi") to its
// end, stops, pauses, seeks, and damaged or misnamed files fail their open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "mcitest.h"
#include "windows.h"

using namespace mcitest;

namespace {

class Sequencer : public testing::Test {
 protected:
  void TearDown() override { Mci("close all"); }
  std::string tune_ = Medium("tune.mid", "tune.mid");
};

TEST_F(Sequencer, PlaysToTheEndIntoTheMixer) {
  size_t logBefore = SoundLog().size();
  size_t audioBefore = CapturedBytes();
  ASSERT_EQ(Mci("open sequencer!" + tune_ + " alias doit"), 0u);
  EXPECT_EQ(Status("doit", "length"), "1500");
  EXPECT_EQ(Status("doit"), "stopped");
  EXPECT_EQ(Status("doit", "ready"), "true");
  ASSERT_EQ(Mci("play doit"), 0u);
  EXPECT_EQ(Status("DoIt"), "playing");
  ASSERT_TRUE(WaitModeLeaves("doit", "playing", 6000));
  EXPECT_EQ(Status("doit"), "stopped");
  EXPECT_EQ(Status("doit", "position"), "1500");
  EXPECT_EQ(Mci("stop doit"), 0u);
  EXPECT_EQ(Mci("close doit"), 0u);

  std::vector<SoundEvent> log = SoundLog();
  ASSERT_EQ(log.size(), logBefore + 2);
  EXPECT_EQ(log[logBefore].event, "start");
  EXPECT_EQ(log[logBefore].voice, "midi");
  EXPECT_EQ(log[logBefore].source, tune_);
  EXPECT_EQ(log[logBefore + 1].event, "end");
  // 1.5 s of a piano at 48 kHz stereo 16-bit, and not silence.
  EXPECT_GE(CapturedBytes() - audioBefore, size_t(1.4 * 48000 * 4));
  EXPECT_GT(CapturedPeak(audioBefore), 0.05);
}

TEST_F(Sequencer, StopPauseResumeSeek) {
  ASSERT_EQ(Mci("open " + tune_ + " alias doit"), 0u);  // chosen by the extension
  ASSERT_EQ(Mci("play doit"), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(Mci("pause doit"), 0u);
  EXPECT_EQ(Status("doit"), "paused");
  std::string held = Status("doit", "position");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(Status("doit", "position"), held);
  EXPECT_GT(std::stoi(held), 0);
  ASSERT_EQ(Mci("resume doit"), 0u);
  EXPECT_EQ(Status("doit"), "playing");

  size_t logBefore = SoundLog().size();
  ASSERT_EQ(Mci("stop doit"), 0u);
  EXPECT_EQ(Status("doit"), "stopped");
  ASSERT_EQ(SoundLog().size(), logBefore + 1);
  EXPECT_EQ(SoundLog().back().event, "stop");

  ASSERT_EQ(Mci("seek doit to 1000"), 0u);
  EXPECT_EQ(Status("doit", "position"), "1000");
  EXPECT_EQ(Mci("seek doit to 1501"), MCIERR_OUTOFRANGE);
  ASSERT_EQ(Mci("play doit to 1200"), 0u);
  ASSERT_TRUE(WaitModeLeaves("doit", "playing", 3000));
  EXPECT_EQ(Status("doit", "position"), "1200");
  ASSERT_EQ(Mci("seek doit to start"), 0u);
  EXPECT_EQ(Status("doit", "position"), "0");
  ASSERT_EQ(Mci("play doit from 1300 wait"), 0u);  // returns once it has ended
  EXPECT_EQ(Status("doit"), "stopped");
  EXPECT_EQ(Status("doit", "position"), "1500");
}

TEST_F(Sequencer, NamesAreAliasesWithoutCase) {
  ASSERT_EQ(Mci("open " + tune_ + " alias Doit"), 0u);
  EXPECT_EQ(Mci("open " + tune_ + " alias DOIT"), MCIERR_DUPLICATE_ALIAS);
  EXPECT_EQ(Mci("open " + tune_ + " alias all"), MCIERR_DUPLICATE_ALIAS);
  // One synthesizer: a second song cannot open while the first is open.
  EXPECT_EQ(Mci("open " + tune_ + " alias second"), MCIERR_DEVICE_NOT_READY);
  EXPECT_EQ(Mci("close doit"), 0u);
  EXPECT_EQ(Mci("status doit mode"), MCIERR_INVALID_DEVICE_NAME);
  // Without an alias the element is the name.
  ASSERT_EQ(Mci("open " + tune_), 0u);
  EXPECT_EQ(Status(tune_), "stopped");
  EXPECT_EQ(Mci("open " + tune_), MCIERR_DEVICE_OPEN);
}

TEST_F(Sequencer, RepliesAreCutToTheBuffer) {
  ASSERT_EQ(Mci("open " + tune_ + " alias doit"), 0u);
  char reply[8];
  memset(reply, 'x', sizeof reply);
  EXPECT_EQ(mciSendString("status doit mode", reply, 4, 0), MCIERR_PARAM_OVERFLOW);
  EXPECT_STREQ(reply, "sto");
  EXPECT_EQ(reply[4], 'x');
  EXPECT_EQ(mciSendString("status doit mode", reply, 1, 0), MCIERR_PARAM_OVERFLOW);
  EXPECT_STREQ(reply, "");
  EXPECT_EQ(mciSendString("status doit mode", nullptr, 0, 0), 0u);
}

TEST_F(Sequencer, OddPathsPlayOnlyTheirFile) {
  std::string odd = Medium("tune.mid", "dir with spaces/play \"all\" alias x wait.mid");
  std::string quoted = odd;
  for (size_t at = 0; (at = quoted.find('"', at)) != std::string::npos; at += 2)
    quoted.insert(at, 1, '"');
  ASSERT_EQ(Mci("open sequencer!\"" + quoted + "\" alias doit"), 0u);
  EXPECT_EQ(Mci("play doit"), 0u);
  EXPECT_EQ(SoundLog().back().source, odd);
  // Unquoted, the blank ends the element: no file of that name, nothing else opens.
  EXPECT_NE(Mci("open sequencer!" + odd + " alias other"), 0u);
  EXPECT_EQ(Status("other"), "");
}

TEST_F(Sequencer, DamagedFilesFailTheirOpen) {
  std::string image = testenv::ReadFile(tune_);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated.mid", image.substr(0, image.size() - 9)},
      {"header-only.mid", image.substr(0, 14)},
      {"text.mid", "This is not a MIDI file, only some text.\n"},
      {"empty.mid", ""},
      {"bad-status.mid", image.substr(0, 22) + std::string("\x00\xf4\x00", 3) + image.substr(25)},
      {"riff.rmi", "RIFF\x10\x00\x00\x00RMIDdata\xff\xff\x00\x00"},
  };
  for (const auto& c : cases) {
    std::string path = Junk(c.name, c.bytes);
    EXPECT_EQ(Mci("open sequencer!" + path + " alias bad"), MCIERR_INVALID_FILE) << c.name;
  }
  EXPECT_EQ(Mci("open " + Junk("tune.xyz", image) + " alias bad"), MCIERR_EXTENSION_NOT_FOUND);
  EXPECT_EQ(Mci("open teapot!" + tune_ + " alias bad"), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(Mci("open sequencer!" + TheEnv().dir.path() + " alias bad"), MCIERR_FILE_NOT_FOUND);
  // An RMID wrapper around a good file plays.
  std::string rmi = "RIFF" + std::string(4, '\0') + "RMIDdata";
  uint32_t n = uint32_t(image.size());
  rmi += std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + image;
  EXPECT_EQ(Mci("open " + Junk("tune.rmi", rmi) + " alias good"), 0u);
  EXPECT_EQ(Status("good", "length"), "1500");
}

// A bare element is looked for by the file search, as sndPlaySound's names are; a pipe or a
// device under the name is no file, refused at once.
TEST_F(Sequencer, BareNamesAreSearchedAndPipesRefused) {
  alarm(20);  // a wait on the pipe would end the test here
  std::string bare = TheEnv().windir + "/Bare.MID";
  testenv::WriteFile(bare, testenv::ReadFile(tune_));
  ASSERT_EQ(mkfifo((TheEnv().windir + "/pipe.mid").c_str(), 0600), 0);
  EXPECT_EQ(Mci("open sequencer!bare.mid alias bare"), 0u);
  EXPECT_EQ(Mci("play bare"), 0u);
  EXPECT_EQ(SoundLog().back().source, bare);
  EXPECT_EQ(Mci("close bare"), 0u);
  EXPECT_EQ(Mci("open bare.mid alias again"), 0u) << "by its extension too";
  EXPECT_EQ(Mci("open sequencer!pipe.mid alias pipe"), MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(Mci("open sequencer!" + TheEnv().windir + "/pipe.mid alias pipe"),
            MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(Mci("open sequencer!/dev/zero alias zero"), MCIERR_FILE_NOT_FOUND);
  alarm(0);
}

TEST(MidiDevices, CountsTheSynthesizerWhenASoundFontExists) {
  EXPECT_EQ(midiOutGetNumDevs(), 1u);
  {
    testenv::ScopedEnv none("WIN16_SOUNDFONT", "/nonexistent/font.sf2");
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
  }
  // Counting starts nothing; the first song starts the synthesizer's process, and the
  // synthesizer never enters this one.
  if (!SynthProcesses().empty()) GTEST_SKIP() << "an earlier test of this process played MIDI";
  ASSERT_EQ(Mci("open " + Medium("tune.mid", "tune.mid") + " alias doit"), 0u);
  ASSERT_EQ(Mci("play doit"), 0u);
  std::vector<int> synths = SynthProcesses();
  ASSERT_EQ(synths.size(), 1u);
  std::string theirs = testenv::ReadFile("/proc/" + std::to_string(synths[0]) + "/maps");
  EXPECT_NE(theirs.find("libfluidsynth"), std::string::npos);
  for (const char* library : {"libfluidsynth", "libglib", "libwin16_midi"})
    EXPECT_FALSE(Mapped(library)) << library;
  Mci("close doit");
}

}  // namespace
