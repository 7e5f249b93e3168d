// The real tinko driven by win16ctl as a user drives it: views, assignments written at once,
// directories and drives, Test, the click caches, the keyboard, and a machine without sound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program/programenv.h"
#include "support/testenv.h"

namespace {

using programtest::ReadSoundLog;
using programtest::SoundRecord;

class MainDialogE2E : public testing::Test {
 protected:
  void SetUp() override {
    mkdir(run.c_str(), 0700);
    mkdir(win.c_str(), 0755);
    std::filesystem::create_directories(sounds + "/sub");
    for (const char* name : {"a.wav", "b.wav", "sub/c.wav"})
      programtest::WriteWave(sounds + "/" + name, 60);
    for (const char* name : {"tune.mid", "clip.avi"})
      std::filesystem::copy_file(std::string(WIN16_MEDIA_DIR) + "/" + name, sounds + "/" + name);
    testenv::WriteFile(win + "/tinko.ini",
                       "[systemsounds]\nSystemStart=" + sounds + "/a.wav\nSystemExit=\n");
    env = {{"WIN16_DISPLAY", "headless"}, {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},      {"WIN16_WINDIR", win},
           {"WIN16_FAULTS", "none"},      {"WIN16_DESKTOP", "none"}};
  }
  void TearDown() override {
    if (tinko.pid > 0) {
      Ctl({"post", "TinkoClass", "WM_CLOSE"});
      testenv::WaitExit(tinko, 10000);
    }
  }

  void StartTinko(const std::map<std::string, std::string>& extra = {}) {
    auto e = env;
    for (const auto& [k, v] : extra) e[k] = v;
    tinko = testenv::Start({testenv::BinPath("tinko")}, e, root.path());
    ASSERT_EQ(Ctl({"wait", "TinkoClass", "10000"}), 0) << testenv::ReadFile(tinko.err);
  }
  int Ctl(const std::vector<std::string>& args, std::string* out = nullptr) {
    return programtest::RunCtl(env, root.path(), args, out);
  }
  std::vector<std::string> Lines(const std::vector<std::string>& args) {
    std::string out;
    EXPECT_EQ(Ctl(args, &out), 0) << args[0];
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Items(const std::string& list) { return Lines({"items", list}); }
  std::string SelectedItem(const std::string& list) {
    for (const auto& line : Items(list))
      if (line.starts_with("* ")) return line.substr(2);
    return "(none)";
  }
  // The child line of control `id`: "0x.... ID Class "text" visible [disabled]...".
  std::string Child(int id) {
    for (const auto& line : Lines({"children", "TinkoClass"}))
      if (line.find(" " + std::to_string(id) + " ") == 6) return line;
    return "";
  }
  std::string Ini() { return testenv::ReadFile(win + "/tinko.ini"); }
  // Input reaches the program as it reaches it from a user: a command returns once the input
  // is queued, so what it changes is waited for.
  static bool Eventually(const std::function<bool()>& condition) {
    return testenv::WaitFor(condition, 15000);
  }
  bool IniHas(const std::string& line) {
    return Eventually([&] { return ("\n" + Ini()).find("\n" + line + "\n") != std::string::npos; });
  }
  int Starts(const std::string& voice, const std::string& file) {
    int n = 0;
    for (const SoundRecord& r : ReadSoundLog(capture))
      if (r.event == "start" && r.voice == voice &&
          (r.source == file || r.source.ends_with("/" + file)))  // Test plays names as listed
        ++n;
    return n;
  }
  bool WaitStarts(const std::string& voice, const std::string& file, int count) {
    return Eventually([&] { return Starts(voice, file) >= count; });
  }
  bool Select(const std::string& list, const std::string& item) {
    return Ctl({"select", list, item}) == 0;
  }

  testenv::TempDir root;
  std::string run = root / "run", win = root / "win", capture = root / "capture";
  std::string sounds = root / "sounds";
  std::map<std::string, std::string> env;
  testenv::Process tinko;
};

TEST_F(MainDialogE2E, ViewsAssignmentsAndNavigation) {
  StartTinko();
  std::vector<std::string> system = Items("TinkoClass:200");
  ASSERT_EQ(system.size(), 9u);
  EXPECT_EQ(system[0], "* Startup");
  EXPECT_EQ(system[8], "  Keyboard Click");
  EXPECT_NE(Child(210).find("\"System Events\""), std::string::npos) << Child(210);
  EXPECT_EQ(SelectedItem("TinkoClass:202"), "a.wav");
  std::vector<std::string> files = Items("TinkoClass:202");
  for (const char* item : {"  <none>", "  [sub]", "  [..]", "  [-/-]", "  b.wav"})
    EXPECT_NE(std::find(files.begin(), files.end(), item), files.end()) << item;

  // A pick is written at once, as a full path; "<none>" writes an empty value; a directory
  // writes nothing.
  ASSERT_TRUE(Select("TinkoClass:202", "b.wav"));
  EXPECT_TRUE(IniHas("SystemStart=" + sounds + "/b.wav")) << Ini();
  EXPECT_EQ(Starts("wave", "b.wav"), 0);
  ASSERT_TRUE(Select("TinkoClass:202", "<none>"));
  EXPECT_TRUE(IniHas("SystemStart=")) << Ini();
  ASSERT_TRUE(Select("TinkoClass:202", "[sub]"));
  EXPECT_TRUE(Eventually([&] { return SelectedItem("TinkoClass:202") == "[sub]"; }));
  EXPECT_NE(Child(211).find(" disabled"), std::string::npos) << Child(211);
  EXPECT_TRUE(IniHas("SystemStart="));

  // Double clicks enter directories and drives.
  ASSERT_EQ(Ctl({"dblclick", "TinkoClass:202", "[sub]"}), 0);
  EXPECT_TRUE(Eventually([&] { return Child(201).find("/sub\"") != std::string::npos; }))
      << Child(201);
  EXPECT_EQ(SelectedItem("TinkoClass:202"), "(none)");
  files = Items("TinkoClass:202");
  EXPECT_NE(std::find(files.begin(), files.end(), "  c.wav"), files.end());
  ASSERT_EQ(Ctl({"dblclick", "TinkoClass:202", "[..]"}), 0);
  EXPECT_TRUE(Eventually([&] { return Child(201).find("/sounds\"") != std::string::npos; }))
      << Child(201);
  ASSERT_EQ(Ctl({"dblclick", "TinkoClass:202", "[-/-]"}), 0);
  EXPECT_TRUE(Eventually([&] { return Child(201).find(" \"/\" ") != std::string::npos; }))
      << Child(201);

  // The views.
  ASSERT_EQ(Ctl({"press", "TinkoClass", "205"}), 0);
  ASSERT_TRUE(Eventually([&] { return Items("TinkoClass:200").size() == 7; }));
  std::vector<std::string> generic = Items("TinkoClass:200");
  EXPECT_EQ(generic[0], "* Application Start");
  EXPECT_EQ(generic[1], "  Aplication Shutdown");
  EXPECT_NE(Child(210).find("\"Generic Events\""), std::string::npos);
  ASSERT_TRUE(Select("TinkoClass:200", "Application Restore"));
  ASSERT_EQ(Ctl({"press", "TinkoClass", "204"}), 0);
  EXPECT_TRUE(Eventually([&] { return Items("TinkoClass:200") == system; }));
  EXPECT_EQ(Ctl({"select", "TinkoClass:200", "No Such Event"}), 1);
}

TEST_F(MainDialogE2E, TestPlaysEachKindAndEnableTinkoStopsClipsOnly) {
  StartTinko();
  ASSERT_TRUE(WaitStarts("wave", "a.wav", 1));  // SystemStart
  ASSERT_TRUE(Select("TinkoClass:202", "a.wav"));
  ASSERT_EQ(Ctl({"press", "TinkoClass", "211"}), 0);
  EXPECT_TRUE(WaitStarts("wave", "a.wav", 2));
  ASSERT_TRUE(Select("TinkoClass:202", "tune.mid"));
  ASSERT_EQ(Ctl({"press", "TinkoClass", "211"}), 0);
  EXPECT_TRUE(WaitStarts("midi", "tune.mid", 1));
  ASSERT_TRUE(Select("TinkoClass:202", "clip.avi"));
  ASSERT_EQ(Ctl({"press", "TinkoClass", "211"}), 0);
  EXPECT_TRUE(WaitStarts("video", "clip.avi", 1));
  // A double click on a file or on an event tests it too.
  ASSERT_EQ(Ctl({"dblclick", "TinkoClass:202", "b.wav"}), 0);
  EXPECT_TRUE(WaitStarts("wave", "b.wav", 1));
  EXPECT_TRUE(IniHas("SystemStart=" + sounds + "/b.wav"));
  ASSERT_EQ(Ctl({"dblclick", "TinkoClass:200", "Startup"}), 0);
  EXPECT_TRUE(WaitStarts("wave", "b.wav", 2));

  ASSERT_EQ(Ctl({"press", "TinkoClass", "203"}), 0);
  ASSERT_TRUE(IniHas("ENABLED=FALSE"));
  ASSERT_TRUE(Select("TinkoClass:202", "tune.mid"));
  ASSERT_EQ(Ctl({"press", "TinkoClass", "211"}), 0);
  ASSERT_TRUE(Select("TinkoClass:202", "a.wav"));
  ASSERT_EQ(Ctl({"press", "TinkoClass", "211"}), 0);
  EXPECT_TRUE(WaitStarts("wave", "a.wav", 3));  // a wave still plays
  EXPECT_EQ(Starts("midi", "tune.mid"), 1);     // a tune does not
}

TEST_F(MainDialogE2E, AMouseClickAssignmentTakesEffectWithTheNextClick) {
  StartTinko();
  ASSERT_TRUE(Select("TinkoClass:200", "Mouse Click"));
  EXPECT_TRUE(Eventually([&] { return SelectedItem("TinkoClass:202") == "<none>"; }));
  ASSERT_EQ(Ctl({"click", "TinkoClass", "5", "5"}), 0);  // the cache holds "<none>" now
  ASSERT_TRUE(Select("TinkoClass:202", "b.wav"));
  EXPECT_TRUE(IniHas("MouseClick=" + sounds + "/b.wav"));
  ASSERT_EQ(Ctl({"click", "TinkoClass", "5", "5"}), 0);
  EXPECT_TRUE(WaitStarts("wave", "b.wav", 1));
}

TEST_F(MainDialogE2E, EnterSwitchesToTheSystemViewAndEscapeDoesNothing) {
  StartTinko();
  ASSERT_EQ(Ctl({"press", "TinkoClass", "205"}), 0);
  ASSERT_TRUE(Eventually([&] { return Items("TinkoClass:200").size() == 7; }));
  ASSERT_EQ(Ctl({"key", "TinkoClass:200", "VK_ESCAPE"}), 0);
  // Once a click queued behind the Escape has been handled, so has the Escape: the view is
  // as it was.
  ASSERT_EQ(Ctl({"select", "TinkoClass:200", "Application Restore"}), 0);
  ASSERT_TRUE(Eventually([&] { return SelectedItem("TinkoClass:200") == "Application Restore"; }));
  EXPECT_EQ(Items("TinkoClass:200").size(), 7u);
  ASSERT_EQ(Ctl({"key", "TinkoClass:200", "VK_RETURN"}), 0);
  EXPECT_TRUE(Eventually([&] { return Items("TinkoClass:200").size() == 9; }));
  // Keys move through the lists, each move a pick.
  ASSERT_EQ(Ctl({"key", "TinkoClass:202", "VK_DOWN"}), 0);
  EXPECT_TRUE(IniHas("SystemStart=" + sounds + "/b.wav")) << Ini();
}

TEST_F(MainDialogE2E, AFileThatCannotPlayHereIsNotHighlighted) {
  testenv::WriteFile(win + "/tinko.ini", "[systemsounds]\nSystemStart=" + sounds +
                                             "/a.wav\nSystemExit=" + sounds + "/tune.mid\n");
  StartTinko({{"WIN16_SOUNDFONT", root / "missing.sf2"}});
  ASSERT_EQ(SelectedItem("TinkoClass:202"), "a.wav");
  ASSERT_TRUE(Select("TinkoClass:200", "Shutdown"));
  EXPECT_TRUE(Eventually([&] { return SelectedItem("TinkoClass:202") == "(none)"; }));
  EXPECT_NE(Child(211).find(" disabled"), std::string::npos) << Child(211);
  std::vector<std::string> files = Items("TinkoClass:202");
  EXPECT_EQ(std::find(files.begin(), files.end(), "  tune.mid"), files.end());
  ASSERT_TRUE(Select("TinkoClass:200", "Startup"));
  EXPECT_TRUE(Eventually([&] { return SelectedItem("TinkoClass:202") == "a.wav"; }));
}

TEST_F(MainDialogE2E, WithoutSoundTheListsTheirLabelsAndTestAreDisabled) {
  testenv::WriteFile(win + "/system.ini", "[mci]\nAVIVideo=\n");
  StartTinko({{"WIN16_AUDIO", "null"}, {"WIN16_SOUNDFONT", root / "missing.sf2"}});
  for (int id : {200, 202, 100, 101, 211})
    EXPECT_NE(Child(id).find(" disabled"), std::string::npos) << Child(id);
  for (int id : {203, 204, 205, 212})
    EXPECT_EQ(Child(id).find(" disabled"), std::string::npos) << Child(id);
  EXPECT_EQ(Ctl({"select", "TinkoClass:202", "a.wav"}), 1);
}

}  // namespace
