// OnFault in-process: interrupt 13 sounds GPFault through the lookup, nothing else does, and a
// fault during the handling of another passes on silently.
#include "app/globals.h"
#include "events/faultsound.h"
#include "media/mediatest.h"
#include "program/programenv.h"

namespace {

class FaultTest : public mediatest::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    programtest::WriteWave(tone, 60);
    WriteIni("[systemsounds]\nGPFault=" + tone + "\n");
    g_faultBusy = 0;
  }
  std::string tone = WinFile("gpf.wav");
};

TEST_F(FaultTest, OnlyInterrupt13Sounds) {
  for (WORD number : {0, 1, 3, 6, 12, 14, 256, 13}) {
    SCOPED_TRACE(number);
    programtest::ClearSoundLog(programtest::CaptureDir());
    DONTBELOOKINGHEREFORCLUES(number);
    EXPECT_EQ(g_faultBusy, 0);
    auto started = StartedSources(number == 13 ? 1000 : 150);
    if (number == 13) {
      ASSERT_EQ(started, std::vector<std::string>{tone});
      auto log =
          programtest::Records(programtest::ReadSoundLog(programtest::CaptureDir()), "start");
      EXPECT_EQ(log[0].flags, unsigned(SND_ASYNC | SND_NOSTOP));
    } else {
      EXPECT_TRUE(started.empty());
    }
  }
}

TEST_F(FaultTest, BusyOrDisabledIsSilent) {
  g_faultBusy = 1;
  OnFault(13);
  EXPECT_EQ(g_faultBusy, 1);  // the outer handling clears it, not the nested fault
  EXPECT_TRUE(StartedSources(150).empty());

  g_faultBusy = 0;
  g_enabled = 0;
  OnFault(13);
  EXPECT_EQ(g_faultBusy, 0);
  EXPECT_TRUE(StartedSources(150).empty());
}

// With a clip for GPFault the player's wait loop runs inside the fault handling; a fault
// arriving there passes on without restarting the lookup.
TEST_F(FaultTest, FaultDuringTheHandlingOfAnotherPassesOnSilently) {
  std::string clip = mediatest::Medium("clip.avi", "gpf.avi");
  WriteIni("[systemsounds]\nGPFault=" + clip + "\n");
  WORD busyInside = 0;
  After(200, [&] {
    busyInside = g_faultBusy;
    DONTBELOOKINGHEREFORCLUES(13);
  });
  DONTBELOOKINGHEREFORCLUES(13);
  EXPECT_EQ(busyInside, 1);
  EXPECT_EQ(g_faultBusy, 0);
  EXPECT_EQ(Sources("start", "video"), std::vector<std::string>{clip});
  int opens = 0;
  for (const auto& sent : mediatest::MciSent()) opens += sent.rfind("open ", 0) == 0;
  EXPECT_EQ(opens, 1);
}

}  // namespace
