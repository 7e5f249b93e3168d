// PlayEventSound: which section answers, when the program's section silences an event, which
// values play, and the second wave attempt.
#include <string>

#include "app/globals.h"
#include "events/lookup.h"
#include "inprocess.h"
#include "kernel/modules.h"
#include "programenv.h"
#include "support/testenv.h"

namespace {

using programtest::CaptureDir;
using programtest::InProcessTest;
using programtest::ReadSoundLog;
using programtest::Records;

const char kProgram[] = "/opt/tinko-test/EDITOR.EXE";

// A window of the program kProgram, as the lookup sees a foreign program's window.
HWND ProgramWindow() {
  static HWND hwnd = [] {
    HINSTANCE instance = win16::RegisterPseudoModule(kProgram);
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "EditorWindow";
    RegisterClass(&wc);
    return CreateWindow("EditorWindow", "Editor", WS_OVERLAPPED | WS_CAPTION, 0, 0, 100, 100, NULL,
                        NULL, instance, NULL);
  }();
  return hwnd;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class LookupTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    for (const char* name : {"sys.wav", "app.wav", "prog.wav", "mixed.Wav", "chimeWAV"})
      programtest::WriteWave(sounds / name, 30);
    programtest::WriteWave(sounds / "long.wav", 1500);
    ASSERT_NE(ProgramWindow(), 0);
  }
  // {S} is the sound directory, {P} the program's path.
  void Ini(const std::string& text) {
    WriteIni(Replace(Replace(text, "{S}", sounds.path()), "{P}", kProgram));
  }
  testenv::TempDir sounds;
};

TEST_F(LookupTest, SectionOrderAndSilencingRules) {
  struct Case {
    const char* name;
    const char* ini;
    bool programWindow;
    const char* key;
    WORD result;
    const char* plays;  // file in {S}, or nullptr for silence
  } cases[] = {
      {"appsounds before systemsounds, system keys too",
       "[systemsounds]\nSystemExit={S}/sys.wav\n[appsounds]\nSystemExit={S}/app.wav\n", false,
       "SystemExit", 1, "app.wav"},
      {"systemsounds as the last resort", "[systemsounds]\nAppOpen={S}/sys.wav\n", false, "AppOpen",
       1, "sys.wav"},
      {"an empty appsounds value falls through",
       "[appsounds]\nAppOpen=\n[systemsounds]\nAppOpen={S}/sys.wav\n", false, "AppOpen", 1,
       "sys.wav"},
      {"the program section first",
       "[appsounds]\nAppOpen={S}/app.wav\n[{P}]\nAppOpen={S}/prog.wav\n", true, "AppOpen", 1,
       "prog.wav"},
      {"program section found without regard to case",
       "[appsounds]\nAppOpen={S}/app.wav\n[/opt/tinko-test/editor.exe]\nAppOpen={S}/prog.wav\n",
       true, "AppOpen", 1, "prog.wav"},
      {"program section without the key silences",
       "[appsounds]\nAppOpen={S}/app.wav\n[systemsounds]\nAppOpen={S}/sys.wav\n[{P}]\nAppClose={S}/"
       "prog.wav\n",
       true, "AppOpen", 0, nullptr},
      {"program section with an empty value silences",
       "[appsounds]\nAppOpen={S}/app.wav\n[{P}]\nAppOpen=\n", true, "AppOpen", 0, nullptr},
      {"a program section with no keys is skipped", "[{P}]\n[appsounds]\nAppOpen={S}/app.wav\n",
       true, "AppOpen", 1, "app.wav"},
      {"SystemStart never reads the program section",
       "[systemsounds]\nSystemStart={S}/sys.wav\n[{P}]\nSystemStart={S}/prog.wav\n", true,
       "SystemStart", 1, "sys.wav"},
      {"no window, no program section", "[appsounds]\nAppOpen={S}/app.wav\n[{P}]\nAppOpen=\n",
       false, "AppOpen", 1, "app.wav"},
      {"extension in any case", "[appsounds]\nAppOpen={S}/mixed.Wav\n", false, "AppOpen", 1,
       "mixed.Wav"},
      {"extension without a dot", "[appsounds]\nAppOpen={S}/chimeWAV\n", false, "AppOpen", 1,
       "chimeWAV"},
      {"three characters are no kind", "[appsounds]\nAppOpen=WAV\n", false, "AppOpen", 1, nullptr},
      {"<none> plays nothing", "[appsounds]\nAppOpen=<none>\n", false, "AppOpen", 1, nullptr},
      {"a MIDI value is not a wave", "[appsounds]\nAppOpen={S}/tune.mid\n", false, "AppOpen", 1,
       nullptr},
      {"no assignment anywhere", "[appsounds]\nAppClose={S}/app.wav\n", false, "AppOpen", 1,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ini(c.ini);
    programtest::ClearSoundLog(CaptureDir());
    EXPECT_EQ(PlayEventSound(c.programWindow ? ProgramWindow() : 0, c.key, SND_ASYNC | SND_NOSTOP),
              c.result);
    std::vector<std::string> started = StartedSources(c.plays ? 1000 : 150);
    if (c.plays) {
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0], sounds / c.plays);
    } else {
      EXPECT_TRUE(started.empty()) << started[0];
    }
    sndPlaySound(NULL, 0);
  }
}

TEST_F(LookupTest, DisabledReadsNothingAndPlaysNothing) {
  Ini("[appsounds]\nAppOpen={S}/app.wav\n[{P}]\nAppOpen={S}/prog.wav\n");
  g_enabled = 0;
  lstrcpy(g_sectionName, "untouched");
  lstrcpy(g_soundPath, "untouched");
  for (const char* key : {"AppOpen", "SystemStart", "SystemExit"}) {
    EXPECT_EQ(PlayEventSound(ProgramWindow(), key, SND_ASYNC | SND_NOSTOP), 0) << key;
    EXPECT_STREQ(g_sectionName, "untouched");
    EXPECT_STREQ(g_soundPath, "untouched");
  }
  EXPECT_TRUE(StartedSources(150).empty());
}

// The flags of every record of `source`, in order.
std::vector<unsigned> FlagsOf(const std::string& source) {
  std::vector<unsigned> out;
  for (const auto& r : ReadSoundLog(CaptureDir()))
    if (r.source == source) out.push_back(r.flags);
  return out;
}

TEST_F(LookupTest, APlayingSoundRefusesBothWaveAttempts) {
  Ini("[appsounds]\nAppOpen={S}/app.wav\n");
  ASSERT_TRUE(sndPlaySound((sounds / "long.wav").c_str(), SND_ASYNC));
  EXPECT_EQ(PlayEventSound(0, "AppOpen", SND_ASYNC | SND_NOSTOP), 1);
  testenv::WaitFor([&] { return FlagsOf(sounds / "app.wav").size() >= 2; }, 500);
  auto log = ReadSoundLog(CaptureDir());
  EXPECT_EQ(FlagsOf(sounds / "app.wav"), (std::vector<unsigned>{0x11, 0x10}));
  for (const auto& r : log) {
    if (r.source == sounds / "app.wav") {
      EXPECT_EQ(r.event, "refused");
    }
  }
  EXPECT_TRUE(Records(log, "stop").empty()) << "the playing sound was cut off";
}

TEST_F(LookupTest, AMissingFileGetsOneSynchronousRetryWithNoStopAlone) {
  Ini("[appsounds]\nAppOpen={S}/missing.wav\n");
  EXPECT_EQ(PlayEventSound(0, "AppOpen", SND_ASYNC | SND_NOSTOP), 1);
  EXPECT_EQ(FlagsOf(sounds / "missing.wav"), (std::vector<unsigned>{0x11, 0x10}));
  EXPECT_TRUE(Records(ReadSoundLog(CaptureDir()), "start").empty());
}

}  // namespace
