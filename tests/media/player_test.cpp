// The two players in-process: to the end, the end tests, close requests, nesting, refusals.
#include <chrono>

#include "app/globals.h"
#include "events/dispatch.h"
#include "events/eventmsg.h"
#include "events/lookup.h"
#include "events/mediaplay.h"
#include "media/mediatest.h"
#include "program/programenv.h"
#include "support/testenv.h"

namespace {

using mediatest::MciSent;
using mediatest::Medium;
using Clock = std::chrono::steady_clock;

int MsSince(Clock::time_point start) {
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

bool HasMidi() { return midiOutGetNumDevs() > 0; }

std::string Mode() {
  char mode[32] = "";
  mciSendString("status doit mode", mode, sizeof mode, NULL);
  return mode;
}

class PlayerTest : public mediatest::MediaTest {};

TEST_F(PlayerTest, MidiFilePlaysToItsEndThenIsStoppedAndClosed) {
  if (!HasMidi()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  std::string tune = Medium("tune.mid", "tune.mid");
  WORD openDuringPlay = 0;
  After(200, [&] { openDuringPlay = g_mciOpen; });
  auto start = Clock::now();
  EXPECT_EQ(PlayMidiFile(tune.c_str()), 1);
  EXPECT_GE(MsSince(start), 1300);  // the tune lasts 1.5 s
  EXPECT_EQ(openDuringPlay, 1);
  EXPECT_EQ(g_mciOpen, 0);
  EXPECT_EQ(Sources("start", "midi"), std::vector<std::string>{tune});
  EXPECT_EQ(Sources("end", "midi"), std::vector<std::string>{tune});

  auto sent = MciSent();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[0], "open sequencer!\"" + tune + "\" alias doit");
  EXPECT_EQ(sent[1], "play doit");
  EXPECT_EQ(sent[2], "status doit mode");
  EXPECT_EQ(sent[sent.size() - 2], "stop doit");
  EXPECT_EQ(sent.back(), "close doit");
  EXPECT_EQ(Mode(), "");  // the alias is gone: no reply
}

// The clip's window belongs to MCIAVI.DRV, so its creation is no application window opening.
TEST_F(PlayerTest, ClipPlaysInAWindowThatSoundsNoAppOpen) {
  std::string clip = Medium("clip.avi", "clip.avi");
  std::string tone = WinFile("open.wav");
  programtest::WriteWave(tone, 100);
  WriteIni("[appsounds]\nAppOpen=" + tone + "\n");
  std::vector<HWND> videoWindows;
  After(300, [&] {
    EnumWindows(
        [](HWND hwnd, LPARAM found) -> BOOL {
          char path[256] = "";
          GetModuleFileName((HINSTANCE)GetWindowWord(hwnd, GWW_HINSTANCE), path, sizeof path);
          std::string name = path;
          if (name.size() >= 10 && lstrcmpi(name.c_str() + name.size() - 10, "MCIAVI.DRV") == 0)
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
          return TRUE;
        },
        LPARAM(&videoWindows));
    for (HWND w : videoWindows) {
      EXPECT_TRUE(IsWindowVisible(w));
      EXPECT_FALSE(IsApplicationWindow(w));
      DispatchEventMessage(WM_HOOK_CREATE, WPARAM(w), 0);
    }
  });
  EXPECT_EQ(PlayMciFile(clip.c_str()), 1);
  EXPECT_EQ(videoWindows.size(), 1u);
  EXPECT_EQ(Sources("start", "video"), std::vector<std::string>{clip});
  EXPECT_TRUE(Sources("start", "wave").empty());
  EXPECT_EQ(g_mciOpen, 0);
  EXPECT_EQ(MciSent()[0], "open \"" + clip + "\" alias doit");
}

// A paused clip ends the MIDI wait at once; the video wait goes on until the clip stops.
TEST_F(PlayerTest, EndTestsDifferBetweenThePlayers) {
  if (!HasMidi()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  struct Case {
    const char* file;
    WORD (*player)(LPCSTR);
    bool pauseEnds;
  } cases[] = {{"tune.mid", PlayMidiFile, true}, {"clip.avi", PlayMciFile, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = Medium(c.file, c.file);
    std::string modeLater;
    Clock::time_point paused;
    After(150, [&] {
      paused = Clock::now();
      mciSendString("pause doit", NULL, 0, NULL);
    });
    After(600, [&] {
      modeLater = Mode();
      mciSendString("stop doit", NULL, 0, NULL);
    });
    auto start = Clock::now();
    EXPECT_EQ(c.player(path.c_str()), 1);
    if (c.pauseEnds) {
      EXPECT_LT(MsSince(paused),
                400);  // timed from the pause: the first open loads the synthesizer
      EXPECT_EQ(modeLater, "");
    } else {
      EXPECT_GE(MsSince(start), 600);
      EXPECT_EQ(modeLater, "paused");
    }
    EXPECT_EQ(g_mciOpen, 0);
    // Let a timer that did not fire inside the player run now, out of harm's way.
    MSG msg;
    auto drain = Clock::now();
    while (MsSince(drain) < 700)
      if (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
}

TEST_F(PlayerTest, CloseRequestsEndTheWaitAfterTheShutdownSequence) {
  std::string exitTone = WinFile("exit.wav");
  programtest::WriteWave(exitTone, 60);
  WriteIni("[systemsounds]\nSystemExit=" + exitTone + "\n");
  HWND other = CreateWindow("MediaStandIn", "other", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, NULL, NULL,
                            NULL, NULL);
  ASSERT_NE(other, 0);
  struct Case {
    const char* name;
    bool toMain;
    UINT message;
    WPARAM wParam;
    bool ends;
  } cases[] = {
      {"WM_CLOSE to the main window", true, WM_CLOSE, 0, true},
      {"WM_CLOSE to another window", false, WM_CLOSE, 0, true},
      {"SC_CLOSE to the main window", true, WM_SYSCOMMAND, SC_CLOSE, true},
      {"SC_CLOSE to another window", false, WM_SYSCOMMAND, SC_CLOSE, false},
      {"SC_MINIMIZE to the main window", true, WM_SYSCOMMAND, SC_MINIMIZE, false},
  };
  std::string clip = Medium("clip.avi", "clip.avi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    programtest::ClearSoundLog(programtest::CaptureDir());
    mediatest::ForgetMci();
    seen_.clear();
    bool closedFirst = false;
    std::vector<std::string> sent;  // as the request is dispatched
    onMessage_ = [&](UINT m) {
      if (m != c.message) return;
      sent = MciSent();
      closedFirst = g_mciOpen == 0 && Mode().empty();
    };
    After(200, [&] { PostMessage(c.toMain ? window_ : other, c.message, c.wParam, 0); });
    auto start = Clock::now();
    EXPECT_EQ(PlayMciFile(clip.c_str()), 1);
    int took = MsSince(start);
    EXPECT_EQ(g_mciOpen, 0);
    EXPECT_EQ(std::count(seen_.begin(), seen_.end(), c.message), 1);  // dispatched either way
    if (c.ends) {
      EXPECT_LT(took, 900);  // the clip lasts 1 s
      EXPECT_EQ(Sources("start", "wave"), std::vector<std::string>{exitTone});
      ASSERT_GE(sent.size(), 2u);
      EXPECT_EQ(sent[sent.size() - 2], "stop doit");
      EXPECT_EQ(sent.back(), "close doit");
      EXPECT_TRUE(closedFirst);
    } else {
      EXPECT_GE(took, 900);
      EXPECT_TRUE(Sources("start", "wave").empty());
    }
  }
  DestroyWindow(other);
}

// The close request reaches its window only after the clip is closed and SystemExit started.
TEST_F(PlayerTest, CloseRequestIsDispatchedAfterTheClipIsClosed) {
  if (!HasMidi()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  std::string exitTone = WinFile("exit.wav");
  programtest::WriteWave(exitTone, 60);
  WriteIni("[systemsounds]\nSystemExit=" + exitTone + "\n");
  std::string tune = Medium("tune.mid", "tune.mid");
  After(200, [&] { PostMessage(window_, WM_CLOSE, 0, 0); });
  bool closedFirst = false, exitFirst = false;
  onMessage_ = [&](UINT m) {
    if (m != WM_CLOSE) return;
    closedFirst = g_mciOpen == 0 && Mode().empty();
    exitFirst = !Sources("start", "wave").empty();
  };
  EXPECT_EQ(PlayMidiFile(tune.c_str()), 1);
  EXPECT_EQ(std::count(seen_.begin(), seen_.end(), UINT(WM_CLOSE)), 1);
  EXPECT_TRUE(closedFirst);
  EXPECT_TRUE(exitFirst);
  EXPECT_EQ(Sources("stop", "midi").size() + Sources("end", "midi").size(), 1u);
  EXPECT_EQ(Sources("start", "wave"), std::vector<std::string>{exitTone});
}

// A player started inside another's wait closes the outer clip; the outer wait then ends.
TEST_F(PlayerTest, NestedPlayerStopsTheOuterClip) {
  std::string outer = Medium("clip.avi", "outer.avi");
  std::string inner =
      Medium(HasMidi() ? "tune.mid" : "clip.avi", HasMidi() ? "inner.mid" : "inner.avi");
  WORD innerResult = 0;
  After(200, [&] {
    innerResult = HasMidi() ? PlayMidiFile(inner.c_str()) : PlayMciFile(inner.c_str());
  });
  EXPECT_EQ(PlayMciFile(outer.c_str()), 1);
  EXPECT_EQ(innerResult, 1);
  auto videoStarts = Sources("start", "video");
  EXPECT_EQ(std::count(videoStarts.begin(), videoStarts.end(), outer), 1)
      << "no second round of the outer clip";
  EXPECT_EQ(g_mciOpen, 0);
  EXPECT_EQ(Mode(), "");

  auto sent = MciSent();
  auto innerOpen = std::find_if(sent.begin(), sent.end(),
                                [&](const std::string& s) { return s.find(inner) != s.npos; });
  ASSERT_NE(innerOpen, sent.end());
  ASSERT_GE(innerOpen - sent.begin(), 4);
  EXPECT_EQ(*(innerOpen - 2), "stop doit");
  EXPECT_EQ(*(innerOpen - 1), "close doit");
  auto log = programtest::ReadSoundLog(programtest::CaptureDir());
  auto at = [&](const std::string& event, const std::string& source) {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].event == event && log[i].source == source) return int(i);
    return -1;
  };
  ASSERT_GE(at("stop", outer), 0);
  EXPECT_LT(at("stop", outer), at("start", inner));
}

TEST_F(PlayerTest, EnabledOffLeavesEverythingAlone) {
  std::string clip = Medium("clip.avi", "clip.avi");
  ASSERT_EQ(mciSendString(("open \"" + clip + "\" alias doit").c_str(), NULL, 0, NULL), 0u);
  ASSERT_EQ(mciSendString("play doit", NULL, 0, NULL), 0u);
  g_mciOpen = 1;
  g_enabled = 0;
  mediatest::ForgetMci();
  EXPECT_EQ(PlayMidiFile(Medium("tune.mid", "tune.mid").c_str()), 0);
  EXPECT_EQ(PlayMciFile(clip.c_str()), 0);
  EXPECT_TRUE(MciSent().empty());
  EXPECT_EQ(g_mciOpen, 1);
  EXPECT_EQ(Mode(), "playing");
  mediatest::ForgetMci();
  StopMciPlayback();
  EXPECT_EQ(g_mciOpen, 0);
  EXPECT_EQ(MciSent(), (std::vector<std::string>{"stop doit", "close doit"}));
  mediatest::ForgetMci();
  StopMciPlayback();  // nothing open: nothing sent
  EXPECT_TRUE(MciSent().empty());
}

TEST_F(PlayerTest, FailedOpenReturnsZeroAndLeavesTheAliasClosed) {
  std::string junk = WinFile("junk.avi");
  testenv::WriteFile(junk, "not a clip at all");
  std::string missing = WinFile("missing.mid");
  for (const auto& [path, player] : std::vector<std::pair<std::string, WORD (*)(LPCSTR)>>{
           {junk, PlayMciFile}, {missing, PlayMidiFile}, {missing, PlayMciFile}}) {
    SCOPED_TRACE(path);
    mediatest::ForgetMci();
    EXPECT_EQ(player(path.c_str()), 0);
    EXPECT_EQ(g_mciOpen, 0);
    EXPECT_EQ(MciSent().size(), 1u);  // the open alone
  }
}

// The path is quoted, so whatever it holds names the file and nothing else; a path that cannot
// be quoted or would overflow the command is refused before anything is sent.
TEST_F(PlayerTest, PathsArePassedWholeOrRefused) {
  struct Case {
    std::string path;
    bool midi;
    bool plays;
  };
  std::vector<Case> cases = {
      {Medium("clip.avi", "with blanks/my clip.avi"), false, true},
      {Medium("clip.avi", "alias other type sequencer notify/play doit.avi"), false, true},
      {Medium("clip.avi", "x\"y.avi"), false, false},
      // The quotes take two of the 256 bytes.
      {mediatest::MediumOfLength("clip.avi", 237), false, true},
      {mediatest::MediumOfLength("clip.avi", 238), false, false},
  };
  if (HasMidi()) {
    cases.push_back({Medium("tune.mid", "with blanks/wait close doit.mid"), true, true});
    cases.push_back({mediatest::MediumOfLength("tune.mid", 227), true, true});
    cases.push_back({mediatest::MediumOfLength("tune.mid", 228), true, false});
    cases.push_back({mediatest::MediumOfLength("tune.mid", 2000), true, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    programtest::ClearSoundLog(programtest::CaptureDir());
    mediatest::ForgetMci();
    if (c.plays) After(150, [] { mciSendString("stop doit", NULL, 0, NULL); });
    EXPECT_EQ(c.midi ? PlayMidiFile(c.path.c_str()) : PlayMciFile(c.path.c_str()), c.plays ? 1 : 0);
    EXPECT_EQ(g_mciOpen, 0);
    if (c.plays) {
      EXPECT_EQ(Sources("start", c.midi ? "midi" : "video"), std::vector<std::string>{c.path});
    } else {
      EXPECT_TRUE(MciSent().empty());
    }
  }
}

TEST_F(PlayerTest, LookupSendsMidiAndClipsOnlyWhileTheyCanPlay) {
  std::string tune = Medium("tune.mid", "tune.mid");
  std::string clip = Medium("clip.avi", "clip.AVI");
  WriteIni("[systemsounds]\nIconHand=" + tune + "\nIconQuestion=" + clip + "\n");
  struct Case {
    const char* key;
    WORD midi, avi;
    bool sends;
  } cases[] = {{"IconHand", 0, 1, false},
               {"IconHand", 1, 0, true},
               {"IconQuestion", 1, 0, false},
               {"IconQuestion", 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " midi " + std::to_string(c.midi));
    g_midiDevices = c.midi;
    g_aviAvailable = c.avi;
    mediatest::ForgetMci();
    if (c.sends) After(150, [] { mciSendString("stop doit", NULL, 0, NULL); });
    EXPECT_EQ(PlayEventSound(window_, c.key, SND_ASYNC | SND_NOSTOP), 1);
    auto sent = MciSent();
    EXPECT_EQ(!sent.empty(), c.sends);
    if (c.sends) {
      EXPECT_NE(sent[0].find(c.key[4] == 'H' ? tune : clip), std::string::npos);
    }
  }
}

}  // namespace
