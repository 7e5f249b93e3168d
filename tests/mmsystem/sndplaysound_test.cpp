// sndPlaySound through the capture driver: the flags, the name lookup, the default sound,
// and what reaches the output.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "support/testenv.h"
#include "wave_builder.h"
#include "windows.h"

using namespace wavetest;

namespace {

struct Env : testing::Environment {
  testenv::TempDir dir;
  std::string capture = dir / "capture";
  std::string windir = dir / "windows";
  testenv::ScopedEnv audio{"WIN16_AUDIO", ("capture:" + capture).c_str()};
  testenv::ScopedEnv win{"WIN16_WINDIR", windir.c_str()};
  testenv::ScopedEnv trace{"WIN16_TRACE", "sound"};
  testenv::ScopedEnv traceFile{"WIN16_TRACE_FILE", (dir / "trace.log").c_str()};
  Env() { std::filesystem::create_directories(windir); }
};
Env* g_env = static_cast<Env*>(testing::AddGlobalTestEnvironment(new Env));

struct Event {
  std::string event, voice, source;
  unsigned flags;
};

std::vector<Event> ReadLog() {
  std::vector<Event> events;
  std::ifstream in(g_env->capture + "/sound.log");
  static const std::regex line(R"re(\{"t":\d+\.\d+,"event":"(\w+)","voice":"(\w+)",)re"
                               R"re("source":"((?:[^"\\]|\\.)*)","flags":(\d+),"pid":(\d+)\})re");
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(text, m, line)) << text;
    if (m.empty()) continue;
    EXPECT_EQ(std::stoi(m[5]), getpid());
    events.push_back({m[1], m[2], m[3], unsigned(std::stoul(m[4]))});
  }
  return events;
}

class SndPlaySound : public testing::Test {
 protected:
  void SetUp() override {
    sndPlaySound(nullptr, 0);
    testenv::WriteFile(g_env->windir + "/win.ini", "");
    seen_ = ReadLog().size();
  }
  void TearDown() override { sndPlaySound(nullptr, 0); }

  // The events since the test began, as "event source" strings.
  std::vector<std::string> Events() {
    std::vector<Event> all = ReadLog();
    std::vector<std::string> out;
    for (size_t i = seen_; i < all.size(); ++i) out.push_back(all[i].event + " " + all[i].source);
    return out;
  }
  std::string Tone(const std::string& name, double seconds, double amplitude = 0.5) {
    std::string path = g_env->windir + "/" + name;
    Bytes b = MakeWave({.rate = 22050, .seconds = seconds, .amplitude = amplitude});
    testenv::WriteFile(path, std::string(b.begin(), b.end()));
    return path;
  }
  static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }
  using V = std::vector<std::string>;
  size_t seen_ = 0;
};

TEST_F(SndPlaySound, SyncPlaysToTheEndIntoTheOutput) {
  std::string path = Tone("sync.wav", 0.3);
  size_t before = CapturedSamples(g_env->capture + "/output.wav").size();
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(sndPlaySound(path.c_str(), SND_SYNC));
  EXPECT_GE(Seconds(t0), 0.27);
  EXPECT_EQ(Events(), (V{"start " + path, "end " + path}));

  // Let the last periods land, then look at what was written since.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<int16_t> out = CapturedSamples(g_env->capture + "/output.wav", 2 * before);
  double seconds = double(out.size()) / 2 / 48000;
  EXPECT_GE(seconds, 0.29);
  EXPECT_LE(seconds, 0.40);  // the periods until the device pauses are silent
  std::vector<int16_t> middle(out.begin() + out.size() / 4, out.begin() + out.size() / 2);
  EXPECT_NEAR(Rms(middle), 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(SndPlaySound, AsyncReturnsAtOnceAndNullStops) {
  std::string path = Tone("long.wav", 2.0);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(sndPlaySound(path.c_str(), SND_ASYNC));
  EXPECT_LT(Seconds(t0), 1.0);
  EXPECT_EQ(Events(), (V{"start " + path}));
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  EXPECT_EQ(Events(), (V{"start " + path, "stop " + path}));
  EXPECT_TRUE(sndPlaySound(nullptr, 0)) << "nothing left to stop";
  EXPECT_EQ(Events().size(), 2u);
}

TEST_F(SndPlaySound, NoStopYieldsToThePlayingSoundOtherwiseCutsIt) {
  std::string first = Tone("first.wav", 2.0), second = Tone("second.wav", 0.05);
  ASSERT_TRUE(sndPlaySound(first.c_str(), SND_ASYNC));
  EXPECT_FALSE(sndPlaySound(second.c_str(), SND_ASYNC | SND_NOSTOP));
  EXPECT_FALSE(sndPlaySound(second.c_str(), SND_NODEFAULT | SND_NOSTOP)) << "synchronous too";
  EXPECT_TRUE(sndPlaySound(second.c_str(), SND_ASYNC));
  EXPECT_EQ(Events(), (V{"start " + first, "refused " + second, "refused " + second,
                         "stop " + first, "start " + second}));
  // Once a sound has ended, NOSTOP has nothing to yield to.
  ASSERT_TRUE(testenv::WaitFor([&] { return Events().size() == 6; }, 2000));
  EXPECT_TRUE(sndPlaySound(second.c_str(), SND_NOSTOP));
}

TEST_F(SndPlaySound, MissingSoundPlaysTheDefaultUnlessNoDefault) {
  std::string ding = Tone("ding.wav", 0.05);
  std::string missing = g_env->windir + "/missing.wav";
  EXPECT_FALSE(sndPlaySound(missing.c_str(), SND_NODEFAULT));
  EXPECT_EQ(Events(), (V{"failed " + missing}));

  EXPECT_FALSE(sndPlaySound(missing.c_str(), SND_SYNC)) << "no SystemDefault entry: silent";
  testenv::WriteFile(g_env->windir + "/win.ini",
                     "[sounds]\nSystemDefault=" + ding + ",Default Beep\n");
  EXPECT_TRUE(sndPlaySound(missing.c_str(), SND_SYNC));
  EXPECT_EQ(Events(), (V{"failed " + missing, "failed " + missing, "failed " + missing,
                         "start " + ding, "end " + ding}));

  // A default sound that cannot be played either is silent.
  testenv::WriteFile(g_env->windir + "/win.ini", "[sounds]\nSystemDefault=nowhere.wav\n");
  EXPECT_FALSE(sndPlaySound(missing.c_str(), SND_ASYNC));
  EXPECT_EQ(Events().at(5), "failed " + missing);
  EXPECT_EQ(Events().at(6), "failed nowhere.wav");

  // A file that is there but is no wave we can play counts as missing.
  testenv::WriteFile(g_env->windir + "/win.ini",
                     "[sounds]\nSystemDefault=" + ding + ",Default Beep\n");
  std::string bad = g_env->windir + "/bad.wav";
  testenv::WriteFile(bad, "RIFF....WAVEjunk");
  EXPECT_TRUE(sndPlaySound(bad.c_str(), SND_ASYNC));
  EXPECT_EQ(Events().at(7), "failed " + bad);
  EXPECT_EQ(Events().at(8), "start " + ding);
}

// The new sound is found before the playing one is stopped: one that cannot be played, with no
// default to take its place, leaves the playing one alone.
TEST_F(SndPlaySound, ASoundThatCannotPlayLeavesThePlayingOneAlone) {
  std::string first = Tone("first.wav", 2.0), ding = Tone("ding.wav", 0.05);
  std::string missing = g_env->windir + "/missing.wav", bad = g_env->windir + "/bad.wav";
  testenv::WriteFile(bad, "RIFF....WAVEjunk");
  ASSERT_TRUE(sndPlaySound(first.c_str(), SND_ASYNC));
  EXPECT_FALSE(sndPlaySound("<none>", SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound("<none>", SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound(bad.c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound(missing.c_str(), SND_ASYNC)) << "no default sound set up";
  EXPECT_EQ(Events(), (V{"start " + first, "failed <none>", "failed <none>", "failed " + bad,
                         "failed " + missing}));
  // A default sound that plays takes the place of the missing one.
  testenv::WriteFile(g_env->windir + "/win.ini", "[sounds]\nSystemDefault=" + ding + "\n");
  EXPECT_TRUE(sndPlaySound(missing.c_str(), SND_ASYNC));
  EXPECT_EQ(Events().size(), 8u);
  EXPECT_EQ(Events().at(6), "stop " + first);
  EXPECT_EQ(Events().at(7), "start " + ding);
}

// Nothing that plays a sound waits on a pipe or reads a device: by name, by path, as a
// [sounds] entry, or as the default sound.
TEST_F(SndPlaySound, PipesAndDevicesAreRefusedAtOnce) {
  alarm(20);  // a wait on the pipe would end the test here
  std::string pipe = g_env->windir + "/pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  testenv::WriteFile(g_env->windir + "/win.ini",
                     "[sounds]\nPiped=pipe.wav\nSystemDefault=" + pipe + "\n");
  for (const char* name : {"pipe.wav", pipe.c_str(), "/dev/zero", "/dev/urandom", "Piped"})
    EXPECT_FALSE(sndPlaySound(name, SND_SYNC | SND_NODEFAULT)) << name;
  EXPECT_FALSE(sndPlaySound("missing.wav", SND_SYNC)) << "the default sound is the pipe";
  alarm(0);
  unlink(pipe.c_str());
}

// Paths are bytes: the sound log stays UTF-8 (as JSON must be), and each byte that is not
// UTF-8 comes back from its \u00XX escape.
TEST_F(SndPlaySound, TheSoundLogIsUtf8ForAnyPath) {
  std::string odd = Tone("caf\xe9 \xff\xfe \"q\" \\ \x01 \xc3\xa9 \xe2\x82.wav", 0.02);
  ASSERT_TRUE(sndPlaySound(odd.c_str(), SND_SYNC));
  std::string log = testenv::ReadFile(g_env->capture + "/sound.log");
  iconv_t check = iconv_open("UTF-8", "UTF-8");
  ASSERT_NE(check, iconv_t(-1));
  std::vector<char> out(log.size() + 1);
  char *in = log.data(), *to = out.data();
  size_t inLeft = log.size(), outLeft = out.size();
  EXPECT_NE(iconv(check, &in, &inLeft, &to, &outLeft), size_t(-1))
      << "not UTF-8 at byte " << (in - log.data());
  iconv_close(check);

  std::vector<Event> all = ReadLog();
  ASSERT_FALSE(all.empty());
  const std::string& escaped = all.back().source;
  std::string decoded;
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      decoded += escaped[i];
    } else if (escaped[++i] == 'u') {
      decoded += char(std::stoi(escaped.substr(i + 1, 4), nullptr, 16));
      i += 4;
    } else {
      decoded += escaped[i];
    }
  }
  EXPECT_EQ(decoded, odd);
}

TEST_F(SndPlaySound, NamesAreSoundsEntriesThenFilesOfTheSearch) {
  std::string chime = Tone("chime.wav", 0.05);
  Tone("bare.wav", 0.05);
  testenv::WriteFile(g_env->windir + "/win.ini",
                     "[sounds]\nSystemAsterisk = " + chime + " , Asterisk\nEmpty=\n");
  EXPECT_TRUE(sndPlaySound("systemasterisk", SND_SYNC)) << "keys match without regard to case";
  EXPECT_TRUE(sndPlaySound("bare.wav", SND_SYNC)) << "found in the Windows directory";
  EXPECT_FALSE(sndPlaySound("Empty", SND_NODEFAULT));
  std::string bare = g_env->windir + "/bare.wav";
  EXPECT_EQ(Events(),
            (V{"start " + chime, "end " + chime, "start " + bare, "end " + bare, "failed Empty"}));
}

TEST_F(SndPlaySound, MemoryImageIsCopied) {
  Bytes image = MakeWave({.rate = 22050, .seconds = 0.2});
  EXPECT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY | SND_ASYNC));
  std::fill(image.begin(), image.end(), 0);  // the caller may reuse its buffer at once
  ASSERT_TRUE(testenv::WaitFor([&] { return Events().size() == 2; }, 2000));
  EXPECT_EQ(Events(), (V{"start memory", "end memory"}));

  EXPECT_FALSE(sndPlaySound(reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY | SND_NODEFAULT));
  EXPECT_EQ(Events().back(), "failed memory");
}

TEST_F(SndPlaySound, LoopRepeatsUntilStopped) {
  std::string beep = Tone("loop.wav", 0.05);
  ASSERT_TRUE(sndPlaySound(beep.c_str(), SND_ASYNC | SND_LOOP));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Events(), (V{"start " + beep}));
  sndPlaySound(nullptr, 0);
  EXPECT_EQ(Events(), (V{"start " + beep, "stop " + beep}));
}

TEST_F(SndPlaySound, FlagsAreRecorded) {
  std::string beep = Tone("flags.wav", 0.02);
  sndPlaySound(beep.c_str(), SND_NODEFAULT | SND_NOSTOP);
  std::vector<Event> all = ReadLog();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2].flags, 0x12u);
  EXPECT_EQ(all.back().voice, "wave");
  // The same events go to the trace channel.
  std::string trace = testenv::ReadFile(g_env->dir / "trace.log");
  EXPECT_NE(trace.find("sound: start wave " + beep + " flags=0x12"), std::string::npos) << trace;
  EXPECT_NE(trace.find("sound: end wave " + beep), std::string::npos) << trace;
}

TEST_F(SndPlaySound, MessageBeepPlaysTheIconsSound) {
  std::string hand = Tone("hand.wav", 0.02), ding = Tone("dflt.wav", 0.02);
  testenv::WriteFile(
      g_env->windir + "/win.ini",
      "[sounds]\nSystemHand=" + hand + ",Critical Stop\nSystemDefault=" + ding + "\n");
  EXPECT_TRUE(MessageBeep(MB_ICONHAND));
  ASSERT_TRUE(testenv::WaitFor([&] { return Events().size() == 2; }, 2000));
  EXPECT_TRUE(MessageBeep(MB_ICONQUESTION)) << "not set up: the default sound";
  ASSERT_TRUE(testenv::WaitFor([&] { return Events().size() == 4; }, 2000));
  EXPECT_EQ(Events(), (V{"start " + hand, "end " + hand, "start " + ding, "end " + ding}));
}

TEST_F(SndPlaySound, DeviceCounts) {
  EXPECT_EQ(waveOutGetNumDevs(), 1u);
  EXPECT_EQ(midiOutGetNumDevs(), 1u);  // the synthesizer with the installed GM SoundFont
}

}  // namespace
