// Random names: which values are random names, the draw, which files of a random directory it
// takes, and the sound lookup playing a drawn file.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <set>
#include <string>

#include "app/globals.h"
#include "events/lookup.h"
#include "events/randomdraw.h"
#include "inprocess.h"
#include "programenv.h"
#include "settings/settings.h"
#include "support/testenv.h"

namespace {

using programtest::InProcessTest;

TEST(RandomName, TheEightRandomNamesAndNothingElse) {
  struct Case {
    const char* value;
    int number;
  } cases[] = {
      {"<random1>", 1}, {"<RANDOM4>", 4}, {"<random2>.", 2}, {"<Random3>.", 3},
      {"<random5>", 0}, {"<random0>", 0}, {"<random1>x", 0}, {"<random1>..", 0},
      {"random1", 0},   {"<none>", 0},    {"", 0},           {"/snd/<random1>", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RandomNameNumber(c.value), c.number) << c.value;
}

TEST(RandomDraw, UniformOverTheOthersNeverTheLastOne) {
  struct Case {
    UINT count;
    int last;
    DWORD r;
    UINT index;
  } cases[] = {
      {0, -1, 5, 0}, {1, -1, 7, 0}, {1, 0, 7, 0},   // nothing to choose from
      {3, -1, 7, 1}, {3, -1, 9, 0},                 // no last draw: any of the three
      {3, 1, 0, 0},  {3, 1, 1, 2},  {3, 1, 4, 0},   // the last one is left out...
      {3, 0, 0, 1},  {3, 2, 1, 1},  {2, 1, 77, 0},  // ...whatever its place
      {2, 0, 77, 1}, {3, 9, 4, 1},                  // a last draw past the end counts as none
  };
  for (const Case& c : cases)
    EXPECT_EQ(PickRandomIndex(c.count, c.last, c.r), c.index)
        << c.count << " files, last " << c.last << ", r " << c.r;
  // Every other file as likely: over all residues each appears equally often.
  int seen[5] = {};
  for (DWORD r = 0; r < 4 * 100; ++r) ++seen[PickRandomIndex(5, 2, r)];
  EXPECT_EQ(seen[2], 0);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(seen[i], 100) << i;
}

class RandomDirectoryTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    g_waveDevices = 1;
    g_midiDevices = 0;
    g_aviAvailable = 0;
    for (const char* name : {"a.wav", "B.WAV", "c.mid", "d.avi", "e.txt", "wav"})
      programtest::WriteWave(sounds / name, 30);
    mkdir((sounds / "f.wav").c_str(), 0755);  // a directory, not a file
    mkdir((sounds / "empty").c_str(), 0755);
    programtest::WriteWave(single / "only.WAV", 30);
  }
  void TearDown() override {
    g_waveDevices = g_midiDevices = g_aviAvailable = 0;
    InProcessTest::TearDown();
  }
  // The files drawn from random directory n in `draws` draws, in order; "" for a failed draw.
  std::vector<std::string> Draws(int n, int draws) {
    std::vector<std::string> out;
    for (int i = 0; i < draws; ++i) {
      char path[TEXTSIZE] = "?";
      out.push_back(DrawRandomFile(n, path) ? path : "");
    }
    return out;
  }
  testenv::TempDir sounds, single;
};

TEST_F(RandomDirectoryTest, DrawsEveryPlayableFileOfItsDirectoryNeverOneTwiceInARow) {
  WriteIni("[random]\nDir1=" + sounds.path() + "\nDir2=" + sounds.path() +
           "/\nDir3=" + single.path() + "\n");
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    std::vector<std::string> draws = Draws(n, 40);
    std::set<std::string> seen(draws.begin(), draws.end());
    EXPECT_EQ(seen, (std::set<std::string>{sounds / "a.wav", sounds / "B.WAV"}));
    for (size_t i = 1; i < draws.size(); ++i) EXPECT_NE(draws[i], draws[i - 1]) << i;
  }
  // One file: that one, every time.
  EXPECT_EQ(Draws(3, 3), std::vector<std::string>(3, single / "only.WAV"));
}

TEST_F(RandomDirectoryTest, OnlyKindsWithADeviceAndNothingWhenThereIsNone) {
  g_waveDevices = 0;
  g_midiDevices = 1;
  g_aviAvailable = 1;
  WriteIni("[random]\nDir1=" + sounds.path() + "\nDir2=" + (sounds / "empty") +
           "\nDir4=" + (sounds / "gone") + "\n");
  std::vector<std::string> draws = Draws(1, 20);
  EXPECT_EQ(std::set<std::string>(draws.begin(), draws.end()),
            (std::set<std::string>{sounds / "c.mid", sounds / "d.avi"}));
  EXPECT_EQ(Draws(2, 1), std::vector<std::string>{""});  // an empty directory
  EXPECT_EQ(Draws(3, 1), std::vector<std::string>{""});  // not set
  EXPECT_EQ(Draws(4, 1), std::vector<std::string>{""});  // not there
}

TEST_F(RandomDirectoryTest, AFileAddedOrRemovedCountsOnceTheDirectoryChanged) {
  WriteIni("[random]\nDir1=" + single.path() + "\n");
  EXPECT_EQ(Draws(1, 2), std::vector<std::string>(2, single / "only.WAV"));
  programtest::WriteWave(single / "new.wav", 30);
  remove((single / "only.WAV").c_str());
  // The directory's stamp moves by whole seconds: put it well after the first listing's.
  struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) + 60, 0}};
  utimensat(AT_FDCWD, single.path().c_str(), times, 0);
  EXPECT_EQ(Draws(1, 2), std::vector<std::string>(2, single / "new.wav"));
  // Another directory for the same number is listed at once.
  WriteIni("[random]\nDir1=" + sounds.path() + "\n");
  std::vector<std::string> draws = Draws(1, 1);
  EXPECT_TRUE(draws[0] == sounds / "a.wav" || draws[0] == sounds / "B.WAV") << draws[0];
}

TEST_F(RandomDirectoryTest, TheLookupPlaysADrawnFileForAnyRandomNameForm) {
  for (const char* value : {"<random1>", "<RANDOM1>."}) {
    SCOPED_TRACE(value);
    programtest::ClearSoundLog(programtest::CaptureDir());
    WriteIni("[appsounds]\nAppOpen=" + std::string(value) + "\n[random]\nDir1=" + sounds.path() +
             "\n");
    EXPECT_EQ(PlayEventSound(0, "AppOpen", SND_ASYNC), 1);
    std::vector<std::string> started = StartedSources();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0] == sounds / "a.wav" || started[0] == sounds / "B.WAV") << started[0];
    sndPlaySound(NULL, 0);
  }
  // An unset random directory plays nothing, not even the default sound.
  programtest::ClearSoundLog(programtest::CaptureDir());
  WriteIni("[appsounds]\nAppOpen=<random2>\n");
  EXPECT_EQ(PlayEventSound(0, "AppOpen", SND_ASYNC), 1);
  EXPECT_TRUE(StartedSources(150).empty());
}

}  // namespace
