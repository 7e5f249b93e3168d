// The event list and the sound file browser in this process: views, directories and the
// current directory, showing and assigning sounds, and Test.
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "app/globals.h"
#include "dialog/browser.h"
#include "fixture.h"
#include "program/programenv.h"
#include "resources/tinko.h"
#include "support/testenv.h"

namespace maindlgtest {
namespace {

using programtest::CaptureDir;
using programtest::ReadSoundLog;
using programtest::Records;

const std::vector<std::string> kSystemLabels = {
    "Startup",          "Shutdown",      "Stop Sign Icon",           "Question Icon",
    "Exclamation Icon", "Asterisk Icon", "General Protection Error", "Mouse Click",
    "Keyboard Click"};
const std::vector<std::string> kAppLabels = {
    "Application Start",   "Aplication Shutdown", "Application Maximize",    "Application Minimize",
    "Application Restore", "Application UnZoom",  "Application Move or Size"};

std::string Cwd() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? cwd : "";
}

class Browser : public MainDialogTest {
 protected:
  void Command(int id) {
    SendMessage(dlg_, WM_COMMAND, WPARAM(id), MAKELPARAM(GetDlgItem(dlg_, id), BN_CLICKED));
    Pump();
  }
  bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dlg_, id)); }
  std::string SelectedText(int id) {
    int sel = Selected(id);
    return sel < 0 ? "(none)" : Items(id)[size_t(sel)];
  }
  // Marks the sound file list; a refill loses the mark.
  void Mark() { SendDlgItemMessage(dlg_, IDC_FILELIST, LB_SETITEMDATA, 0, 0x5EED); }
  bool Marked() { return SendDlgItemMessage(dlg_, IDC_FILELIST, LB_GETITEMDATA, 0, 0) == 0x5EED; }
  std::vector<std::string> Starts(const std::string& voice) {
    std::vector<std::string> out;
    for (const auto& r : Records(ReadSoundLog(CaptureDir()), "start"))
      if (r.voice == voice) out.push_back(r.source.substr(r.source.rfind('/') + 1));
    return out;
  }
};

TEST_F(Browser, StartsInTheSystemViewAndSwitchesViews) {
  std::string dir = SoundDir({"a.wav", "b.wav"});
  WriteIni("[systemsounds]\nSystemStart=" + dir + "/a.wav\n");
  ASSERT_NE(Open(), 0);
  // Windows 3.1's MS Sans Serif 8 makes dialog units of 6 x 13 pixels.
  RECT dialog, main;
  GetWindowRect(dlg_, &dialog);
  GetWindowRect(g_hwndMain, &main);
  EXPECT_EQ(dialog.right - dialog.left, 435);
  EXPECT_EQ(dialog.bottom - dialog.top, 309);
  EXPECT_EQ(main.bottom - main.top, 309 + GetSystemMetrics(SM_CYCAPTION));

  EXPECT_EQ(Items(IDC_EVENTLIST), kSystemLabels);
  EXPECT_EQ(Selected(IDC_EVENTLIST), 0);
  EXPECT_EQ(Text(IDC_VIEWLABEL), "System Events");
  EXPECT_EQ(SelectedText(IDC_FILELIST), "a.wav");
  EXPECT_EQ(Cwd(), dir);
  EXPECT_TRUE(Enabled(IDC_TEST));

  Command(IDC_GENERICEVENTS);
  EXPECT_EQ(Items(IDC_EVENTLIST), kAppLabels);
  EXPECT_EQ(Selected(IDC_EVENTLIST), 0);
  EXPECT_EQ(Text(IDC_VIEWLABEL), "Generic Events");
  EXPECT_STREQ(g_currentSection, "appsounds");
  ClickItem(IDC_EVENTLIST, "Application Restore");
  Command(IDC_GENERICEVENTS);  // the same view again starts at its first event
  EXPECT_EQ(Selected(IDC_EVENTLIST), 0);

  // A program's view is labelled with the program's file name.
  struct {
    const char *section, *label;
  } views[] = {{"/usr/bin/xterm", "xterm"},
               {"C:/APPS/EDIT.EXE", "EDIT.EXE"},
               {"/opt/x/10:30.bin", "10:30.bin"}};
  for (const auto& v : views) {
    lstrcpy(g_currentSection, v.section);
    FillEventList(dlg_, g_currentSection);
    EXPECT_EQ(Text(IDC_VIEWLABEL), v.label);
    EXPECT_EQ(Items(IDC_EVENTLIST), kAppLabels);
  }
  Command(IDC_SYSTEMEVENTS);
  EXPECT_EQ(Items(IDC_EVENTLIST), kSystemLabels);
  EXPECT_EQ(Text(IDC_VIEWLABEL), "System Events");
  EXPECT_EQ(Ini("appsounds", "AppOpen"), "(missing)");  // switching views writes nothing
}

TEST_F(Browser, SoundFileListFollowsTheCurrentDirectory) {
  std::string dir = SoundDir({"a.wav", "sub/", "sub/b.wav"});
  ASSERT_NE(Open(), 0);
  char path[TEXTSIZE];
  struct {
    std::string directory;
    std::string listed;
  } cases[] = {{dir + "/", dir},  {dir, dir}, {dir + "/sub", dir + "/sub"},
               {"C:" + dir, dir}, {"/", "/"}, {"C:/", "/"},
               {"C:", "/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    lstrcpy(path, c.directory.c_str());
    EXPECT_EQ(FillSoundFileList(dlg_, path), 1);
    EXPECT_EQ(Cwd(), c.listed);
    char current[TEXTSIZE];
    ASSERT_EQ(GetCurrentDir(current), 0);
    EXPECT_EQ(std::string(current), "C:" + c.listed);
  }
  auto items = Items(IDC_FILELIST);
  EXPECT_EQ(std::count(items.begin(), items.end(), "[..]"), 0);  // the root has no parent

  lstrcpy(path, dir.c_str());
  ASSERT_EQ(FillSoundFileList(dlg_, path), 1);
  items = Items(IDC_FILELIST);
  EXPECT_EQ(items.front(), "<none>");
  EXPECT_TRUE(std::count(items.begin(), items.end(), "[sub]"));
  EXPECT_TRUE(std::count(items.begin(), items.end(), "a.wav"));
  std::string label = Text(IDC_PATHLABEL);
  EXPECT_TRUE(label == dir || (label.starts_with(".../") && dir.ends_with(label.substr(3))))
      << label;

  // The same directory again, by any spelling, is not listed again; a missing one changes
  // nothing at all.
  Mark();
  for (std::string same : {dir, dir + "/", std::string(".")}) {
    lstrcpy(path, same.c_str());
    EXPECT_EQ(FillSoundFileList(dlg_, path), 1);
  }
  EXPECT_TRUE(Marked());
  for (std::string bad : {dir + "/missing", std::string("D:/"), dir + "/a.wav"}) {
    SCOPED_TRACE(bad);
    lstrcpy(path, bad.c_str());
    EXPECT_EQ(FillSoundFileList(dlg_, path), 0);
    EXPECT_EQ(Cwd(), dir);
    EXPECT_TRUE(Marked());
    EXPECT_EQ(Text(IDC_PATHLABEL), label);
  }
  EXPECT_EQ(ChangeDir("D:"), -1);
  EXPECT_EQ(ChangeDir("c:sub"), 0);
  EXPECT_EQ(Cwd(), dir + "/sub");
}

TEST_F(Browser, FileNamePartIsBehindTheLastSlash) {
  struct {
    const char *path, *name;
  } cases[] = {{"/home/u/a.wav", "a.wav"},
               {"a.wav", "a.wav"},
               {"C:EDIT.EXE", "EDIT.EXE"},
               {"C:/APPS/EDIT.EXE", "EDIT.EXE"},
               {"/x/10:30 alarm.wav", "10:30 alarm.wav"},
               {"/x/back\\slash.wav", "back\\slash.wav"},
               {"/sounds/", ""},
               {"", ""}};
  for (const auto& c : cases) {
    char path[TEXTSIZE];
    lstrcpy(path, c.path);
    EXPECT_STREQ(FileNamePart(path), c.name) << c.path;
  }
}

TEST_F(Browser, ShowsAssignmentsFoundByTheFileSearch) {
  std::string dir = SoundDir({"a.wav", "gone.wav", "tune.mid"});
  programtest::WriteWave(WinFile("bell.wav"), 40);
  WriteIni("[systemsounds]\nSystemStart=" + dir + "/a.wav\nSystemExit=bell.wav\nIconHand=" + dir +
           "/gone.wav\nIconQuestion=" + dir + "/tune.mid\n");
  ASSERT_NE(Open(), 0);
  ASSERT_EQ(SelectedText(IDC_FILELIST), "a.wav");

  // A bare name the file search finds in the Windows directory takes the list there.
  ClickItem(IDC_EVENTLIST, "Shutdown");
  EXPECT_EQ(Cwd(), WinDir());
  EXPECT_EQ(SelectedText(IDC_FILELIST), "bell.wav");
  EXPECT_EQ(Ini("systemsounds", "SystemExit"), "bell.wav");

  // A file deleted since: "<none>" where the list is, Test off, the setting kept.
  ClickItem(IDC_EVENTLIST, "Startup");
  std::filesystem::remove(dir + "/gone.wav");
  Mark();
  ClickItem(IDC_EVENTLIST, "Stop Sign Icon");
  EXPECT_EQ(SelectedText(IDC_FILELIST), "<none>");
  EXPECT_TRUE(Marked());
  EXPECT_FALSE(Enabled(IDC_TEST));
  EXPECT_EQ(Ini("systemsounds", "IconHand"), dir + "/gone.wav");

  // A file that exists but is not listed (no MIDI here): nothing highlighted, so neither the
  // list nor Test goes on with the event shown before.
  g_midiDevices = 0;
  char parent[] = "..";
  FillSoundFileList(dlg_, parent);
  ClickItem(IDC_EVENTLIST, "Startup");
  ASSERT_EQ(SelectedText(IDC_FILELIST), "a.wav");
  Mark();
  ClickItem(IDC_EVENTLIST, "Question Icon");
  EXPECT_TRUE(Marked());  // same directory: only the highlight moved
  EXPECT_EQ(Selected(IDC_FILELIST), -1);
  EXPECT_FALSE(Enabled(IDC_TEST));
  ClickItem(IDC_EVENTLIST, "Startup");
  EXPECT_EQ(SelectedText(IDC_FILELIST), "a.wav");
  EXPECT_TRUE(Enabled(IDC_TEST));
}

TEST_F(Browser, PickingAFileWritesItsFullPathAtOnce) {
  std::string dir = SoundDir({"a.wav", "b.wav", "c.wav", "sub/"});
  WriteIni("[systemsounds]\nSystemStart=" + dir + "/a.wav\n");
  ASSERT_NE(Open(), 0);
  ClickItem(IDC_FILELIST, "b.wav");
  EXPECT_EQ(Ini("systemsounds", "SystemStart"), dir + "/b.wav");
  EXPECT_TRUE(StartedSources(50).empty());  // assigned, not played
  ClickItem(IDC_FILELIST, "<none>");
  EXPECT_EQ(Ini("systemsounds", "SystemStart"), "");
  EXPECT_FALSE(Enabled(IDC_TEST));
  ClickItem(IDC_FILELIST, "[sub]");  // a directory only navigates, on a double click
  EXPECT_EQ(Ini("systemsounds", "SystemStart"), "");
  EXPECT_FALSE(Enabled(IDC_TEST));

  // Each move of the keyboard through the list is a pick.
  ClickItem(IDC_FILELIST, "a.wav");
  SendMessage(GetDlgItem(dlg_, IDC_FILELIST), WM_KEYDOWN, VK_DOWN, 0);
  Pump();
  EXPECT_EQ(Ini("systemsounds", "SystemStart"), dir + "/b.wav");

  // The click caches follow at once.
  lstrcpy(g_mouseClickSound, "<none>");
  ClickItem(IDC_EVENTLIST, "Mouse Click");
  ClickItem(IDC_FILELIST, "c.wav");
  EXPECT_EQ(std::string(g_mouseClickSound), dir + "/c.wav");
  EXPECT_EQ(Ini("systemsounds", "MouseClick"), dir + "/c.wav");
  ClickItem(IDC_EVENTLIST, "Keyboard Click");
  ClickItem(IDC_FILELIST, "<none>");
  EXPECT_EQ(std::string(g_keyClickSound), "");

  // The generic view writes its own section; "<none>" leaves the key, empty.
  SendMessage(dlg_, WM_COMMAND, IDC_GENERICEVENTS, 0);
  Pump();
  ClickItem(IDC_FILELIST, "a.wav");
  EXPECT_EQ(Ini("appsounds", "AppOpen"), dir + "/a.wav");
  ClickItem(IDC_FILELIST, "<none>");
  EXPECT_NE(testenv::ReadFile(WinFile("tinko.ini")).find("\nAppOpen=\n"), std::string::npos);

  // No event selected, or a file gone by now: nothing is written.
  SendDlgItemMessage(dlg_, IDC_EVENTLIST, LB_SETCURSEL, WPARAM(-1), 0);
  AssignSelectedSound(dlg_, "a.wav");
  SendDlgItemMessage(dlg_, IDC_EVENTLIST, LB_SETCURSEL, 1, 0);
  AssignSelectedSound(dlg_, "vanished.wav");
  EXPECT_EQ(Ini("appsounds", "AppClose"), "(missing)");

  ClickItem(IDC_FILELIST, "[sub]", true);
  EXPECT_EQ(Cwd(), dir + "/sub");
  EXPECT_EQ(Ini("appsounds", "AppOpen"), "");
}

TEST_F(Browser, TestPlaysWhatTheExtensionNames) {
  std::string dir = SoundDir({"a.wav", "tune.mid", "clip.avi"});
  std::filesystem::copy_file(Media("tune.mid"), dir + "/old.rmf");
  WriteIni("[systemsounds]\nSystemStart=" + dir + "/a.wav\n");
  ASSERT_NE(Open(), 0);
  g_midiDevices = 1;
  g_aviAvailable = 1;
  char here[] = ".";
  SendDlgItemMessage(dlg_, IDC_FILELIST, LB_RESETCONTENT, 0, 0);
  FillSoundFileList(dlg_, here);

  struct {
    const char *file, *voice;
  } kinds[] = {{"a.wav", "wave"}, {"tune.mid", "midi"}, {"clip.avi", "video"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.file);
    programtest::ClearSoundLog(CaptureDir());
    ClickItem(IDC_FILELIST, k.file);
    ASSERT_TRUE(Enabled(IDC_TEST));
    Command(IDC_TEST);
    EXPECT_TRUE(testenv::WaitFor([&] { return !Starts(k.voice).empty(); }, 3000));
    EXPECT_EQ(Starts(k.voice), std::vector<std::string>{k.file});
  }
  // RMF files are listed with MIDI files, but nothing plays them.
  programtest::ClearSoundLog(CaptureDir());
  ClickItem(IDC_FILELIST, "old.rmf");
  EXPECT_TRUE(Enabled(IDC_TEST));
  Command(IDC_TEST);
  usleep(100 * 1000);
  EXPECT_TRUE(Records(ReadSoundLog(CaptureDir()), "start").empty());
  // Switched off: a wave still plays, a tune does not; a double click on a file tests it.
  SendMessage(GetDlgItem(dlg_, IDC_ENABLE), BM_SETCHECK, 0, 0);
  Command(IDC_ENABLE);
  ASSERT_EQ(g_enabled, 0);
  ClickItem(IDC_FILELIST, "tune.mid", true);
  ClickItem(IDC_FILELIST, "a.wav", true);
  EXPECT_TRUE(testenv::WaitFor([&] { return !Starts("wave").empty(); }, 3000));
  EXPECT_EQ(Starts("wave"), std::vector<std::string>{"a.wav"});
  EXPECT_TRUE(Starts("midi").empty());

  // Without the kind's device, Test plays nothing.
  g_waveDevices = 0;
  programtest::ClearSoundLog(CaptureDir());
  Command(IDC_TEST);
  usleep(100 * 1000);
  EXPECT_TRUE(Records(ReadSoundLog(CaptureDir()), "start").empty());
}

TEST_F(Browser, WithoutAnyPlaybackTheListsLabelsAndTestAreOff) {
  std::string dir = SoundDir({"a.wav"});
  WriteIni("[systemsounds]\nSystemStart=" + dir + "/a.wav\n");
  ASSERT_NE(Open(), 0);
  for (int id : {IDC_EVENTLIST, IDC_FILELIST, IDC_EVENTLABEL, IDC_FILESLABEL, IDC_TEST})
    EXPECT_TRUE(Enabled(id)) << id;
  g_waveDevices = g_midiDevices = g_aviAvailable = 0;
  Command(IDC_SYSTEMEVENTS);
  for (int id : {IDC_EVENTLIST, IDC_FILELIST, IDC_EVENTLABEL, IDC_FILESLABEL, IDC_TEST})
    EXPECT_FALSE(Enabled(id)) << id;
  // A double click on an event tests only while Test is enabled.
  SendMessage(dlg_, WM_COMMAND, IDC_EVENTLIST,
              MAKELPARAM(GetDlgItem(dlg_, IDC_EVENTLIST), LBN_DBLCLK));
  Pump();
  usleep(100 * 1000);
  EXPECT_TRUE(Records(ReadSoundLog(CaptureDir()), "start").empty());
}

}  // namespace
}  // namespace maindlgtest
