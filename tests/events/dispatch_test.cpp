// DispatchEventMessage: which window kinds give which event key (checked in the sound log, one
// wave per key), and the click path with its caches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "app/globals.h"
#include "events/dispatch.h"
#include "events/eventmsg.h"
#include "kernel/modules.h"
#include "program/inprocess.h"
#include "program/programenv.h"
#include "support/testenv.h"

namespace {

using programtest::CaptureDir;
using programtest::ReadSoundLog;
using programtest::Records;

const char* const kKeys[] = {"AppOpen",      "AppClose",        "AppMaximize", "AppMinimize",
                             "AppRestore",   "AppUnZoom",       "AppMoveSize", "IconHand",
                             "IconQuestion", "IconExclamation", "IconAsterisk"};

// A window class registered for `modulePath`'s pseudo-module, so windows made with it belong
// to that program.
HINSTANCE ProgramInstance(const char* modulePath) {
  HINSTANCE instance = win16::RegisterPseudoModule(modulePath);
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = "DispatchTestWindow";
  RegisterClass(&wc);  // fails harmlessly when already there
  return instance;
}

HWND Make(const char* module, DWORD style, HWND parent = NULL) {
  return CreateWindow("DispatchTestWindow", "W", style, 0, 0, 60, 40, parent, NULL,
                      ProgramInstance(module), NULL);
}

const char kEditor[] = "/opt/dispatch-test/EDITOR.EXE";

class DispatchTest : public programtest::InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    std::string ini = "[appsounds]\n";
    for (const char* key : kKeys) {
      programtest::WriteWave(sounds / (std::string(key) + ".wav"), 20);
      ini += std::string(key) + "=" + sounds.path() + "/" + key + ".wav\n";
    }
    programtest::WriteWave(sounds / "click.wav", 20);
    programtest::WriteWave(sounds / "key.wav", 20);
    programtest::WriteWave(sounds / "long.wav", 1500);
    WriteIni(ini);
    g_iconHand = LoadIcon(NULL, IDI_HAND);
    g_iconQuestion = LoadIcon(NULL, IDI_QUESTION);
    g_iconExclamation = LoadIcon(NULL, IDI_EXCLAMATION);
    g_iconAsterisk = LoadIcon(NULL, IDI_ASTERISK);
    g_mouseClickSound[0] = '\0';
    g_keyClickSound[0] = '\0';
    g_hwndMain = 0;
  }
  // The event key that the sound log shows, or "" when nothing started.
  std::string PlayedKey(int waitMs) {
    std::vector<std::string> started = StartedSources(waitMs);
    sndPlaySound(NULL, 0);
    programtest::ClearSoundLog(CaptureDir());
    if (started.empty()) return "";
    EXPECT_EQ(started.size(), 1u);
    std::string file = started[0].substr(started[0].rfind('/') + 1);
    return file.substr(0, file.size() - 4);
  }
  HWND StaticIcon(HWND parent, HICON icon) {
    HWND s = CreateWindow("Static", "", WS_CHILD | SS_ICON, 0, 0, 32, 32, parent, NULL,
                          ProgramInstance(kEditor), NULL);
    if (icon) SendMessage(s, STM_SETICON, (WPARAM)icon, 0);
    return s;
  }
  testenv::TempDir sounds;
};

TEST_F(DispatchTest, WindowKindsToEventKeys) {
  HWND app = Make(kEditor, WS_OVERLAPPEDWINDOW);
  HWND main = Make(kEditor, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  HWND halfCaption = Make(kEditor, WS_POPUP);
  SetWindowLong(halfCaption, GWL_STYLE, WS_BORDER);
  HWND dialogBox = Make(kEditor, WS_POPUP | WS_CAPTION, app);
  struct Row {
    const char* what;
    UINT message;
    HWND hwnd;
    LPARAM lParam;
    const char* key;  // "" for silence
  } rows[] = {
      {"top-level captioned window", WM_HOOK_CREATE, app, 0, "AppOpen"},
      {"MMTASK.TSK", WM_HOOK_CREATE, Make("/usr/lib/win/MMTASK.TSK", WS_OVERLAPPEDWINDOW), 0, ""},
      {"mciavi.drv", WM_HOOK_CREATE, Make("/usr/lib/win/mciavi.drv", WS_OVERLAPPEDWINDOW), 0, ""},
      {"OleSrvr.Dll", WM_HOOK_CREATE, Make("/usr/lib/win/OleSrvr.Dll", WS_OVERLAPPEDWINDOW), 0, ""},
      {"a name that only contains MMTASK", WM_HOOK_CREATE,
       Make("/usr/lib/win/XMMTASK.TSK", WS_OVERLAPPEDWINDOW), 0, "AppOpen"},
      {"popup", WM_HOOK_CREATE, Make(kEditor, WS_POPUP | WS_CAPTION), 0, ""},
      {"child", WM_HOOK_CREATE, Make(kEditor, WS_CHILD | WS_CAPTION, app), 0, ""},
      {"half a caption", WM_HOOK_CREATE, halfCaption, 0, ""},
      {"owned", WM_HOOK_CREATE, Make(kEditor, WS_OVERLAPPED | WS_CAPTION, app), 0, ""},
      {"owned dialog", WM_HOOK_CREATE, dialogBox, 0, ""},
      {"gone", WM_HOOK_CREATE, 0x7ff1, 0, ""},
      {"hand icon", WM_HOOK_CREATE, StaticIcon(dialogBox, g_iconHand), 0, "IconHand"},
      {"question icon", WM_HOOK_CREATE, StaticIcon(dialogBox, g_iconQuestion), 0, "IconQuestion"},
      {"exclamation icon", WM_HOOK_CREATE, StaticIcon(app, g_iconExclamation), 0,
       "IconExclamation"},
      {"asterisk icon", WM_HOOK_CREATE, StaticIcon(app, g_iconAsterisk), 0, "IconAsterisk"},
      {"another icon", WM_HOOK_CREATE, StaticIcon(app, LoadIcon(NULL, IDI_APPLICATION)), 0, ""},
      {"static without icon", WM_HOOK_CREATE, StaticIcon(app, 0), 0, ""},
      {"destroy", WM_HOOK_DESTROY, app, 0, "AppClose"},
      {"destroy the main window", WM_HOOK_DESTROY, main, 0, ""},
      {"destroy a popup", WM_HOOK_DESTROY, dialogBox, 0, ""},
      {"maximize", WM_HOOK_MAXIMIZE, app, 3, "AppMaximize"},
      {"maximize a child", WM_HOOK_MAXIMIZE, StaticIcon(app, 0), 3, ""},
      {"minimize", WM_HOOK_MINIMIZE, app, 6, "AppMinimize"},
      {"restore from an icon", WM_HOOK_RESTORE, app, -1, "AppRestore"},
      {"restore from maximized", WM_HOOK_RESTORE, app, 0, "AppUnZoom"},
      {"restore an owned window", WM_HOOK_RESTORE, dialogBox, 1, ""},
      {"move or size", WM_HOOK_MOVESIZE, app, 0x1234, "AppMoveSize"},
      {"move an excluded module's window", WM_HOOK_MOVESIZE,
       Make("/x/MMTASK.TSK", WS_OVERLAPPEDWINDOW), 0, ""},
  };
  g_hwndMain = main;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Through the main window procedure, which hands 1124..1131 on and answers 0.
    EXPECT_EQ(TINKOWNDPROC(main, row.message, row.hwnd, row.lParam), 0);
    EXPECT_EQ(PlayedKey(*row.key ? 1000 : 100), row.key);
  }
}

TEST_F(DispatchTest, WindowEventsFollowTheLookupAndEnabled) {
  HWND app = Make(kEditor, WS_OVERLAPPEDWINDOW);
  WriteIni("[appsounds]\nAppOpen=" + sounds / "AppOpen.wav" + "\n[" + kEditor +
           "]\nAppOpen=" + sounds / "AppMaximize.wav\n");
  DispatchEventMessage(WM_HOOK_CREATE, app, 0);
  EXPECT_EQ(PlayedKey(1000), "AppMaximize") << "the program's own section answers";
  g_enabled = 0;
  DispatchEventMessage(WM_HOOK_CREATE, app, 0);
  EXPECT_EQ(PlayedKey(100), "");
}

// The flags of every record whose source ends with `name`, in order.
std::vector<unsigned> FlagsOf(const std::string& name) {
  std::vector<unsigned> out;
  for (const auto& r : ReadSoundLog(CaptureDir()))
    if (r.source.size() >= name.size() &&
        r.source.compare(r.source.size() - name.size(), name.size(), name) == 0)
      out.push_back(r.flags);
  return out;
}

TEST_F(DispatchTest, ClickPathReadsOnlyWhileItsCacheIsEmpty) {
  // Absent: every click reads again and plays nothing.
  DispatchEventMessage(WM_HOOK_MOUSE, WM_LBUTTONDOWN, 0);
  EXPECT_STREQ(g_mouseClickSound, "");
  WriteIni("[systemsounds]\nMouseClick=" + sounds / "click.wav\nKeyClick=\n");
  DispatchEventMessage(WM_HOOK_KEY, 'A', 0);
  EXPECT_TRUE(StartedSources(100).empty());
  DispatchEventMessage(WM_HOOK_MOUSE, WM_LBUTTONDOWN, 0);
  EXPECT_EQ(StartedSources(), std::vector<std::string>{sounds / "click.wav"});
  EXPECT_EQ(FlagsOf("click.wav"), std::vector<unsigned>{3});
  sndPlaySound(NULL, 0);
  programtest::ClearSoundLog(CaptureDir());

  // Filled: the file is not read again; the user's assignment replaces the cache.
  WriteIni("[systemsounds]\nMouseClick=" + sounds / "key.wav\n");
  DispatchEventMessage(WM_HOOK_MOUSE, WM_RBUTTONDOWN, 0);
  EXPECT_EQ(StartedSources(), std::vector<std::string>{sounds / "click.wav"});
  sndPlaySound(NULL, 0);
  programtest::ClearSoundLog(CaptureDir());
  lstrcpy(g_mouseClickSound, (sounds / "long.wav").c_str());
  DispatchEventMessage(WM_HOOK_MOUSE, WM_LBUTTONDOWN, 0);
  EXPECT_EQ(StartedSources(), std::vector<std::string>{sounds / "long.wav"});

  // A click cuts off a playing sound (no SND_NOSTOP), with ENABLED off too.
  g_enabled = 0;
  lstrcpy(g_mouseClickSound, (sounds / "click.wav").c_str());
  DispatchEventMessage(WM_HOOK_MOUSE, WM_LBUTTONDOWN, 0);
  EXPECT_TRUE(
      testenv::WaitFor([] { return !Records(ReadSoundLog(CaptureDir()), "stop").empty(); }, 1000));
  EXPECT_EQ(StartedSources().back(), sounds / "click.wav");
}

TEST_F(DispatchTest, RandomNamesStayUnplayedOnceThenPassUnchanged) {
  WriteIni("[systemsounds]\nMouseClick=<RANDOM2>.\nKeyClick=" + sounds / "key.wav\n");
  DispatchEventMessage(WM_HOOK_MOUSE, WM_LBUTTONDOWN, 0);
  EXPECT_STREQ(g_mouseClickSound, "<RANDOM2>.");
  EXPECT_TRUE(FlagsOf("<RANDOM2>.").empty());
  // KeyClick is judged by its own value.
  DispatchEventMessage(WM_HOOK_KEY, 'A', 0);
  EXPECT_EQ(StartedSources(), std::vector<std::string>{sounds / "key.wav"});
  sndPlaySound(NULL, 0);
  programtest::ClearSoundLog(CaptureDir());
  // From the second click on the name goes to sndPlaySound as it is: no such file, so the
  // synchronous second attempt follows.
  DispatchEventMessage(WM_HOOK_MOUSE, WM_LBUTTONDOWN, 0);
  EXPECT_EQ(FlagsOf("<RANDOM2>."), (std::vector<unsigned>{3, 2}));
}

}  // namespace
