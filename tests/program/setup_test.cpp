// The application chooser (Application...) and the random-directory setup (Random...) on the
// real main dialog, driven through their real dialogs with input as a user gives it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/globals.h"
#include "dialog/appchooser.h"
#include "dialog/randomdlg.h"
#include "inprocess.h"
#include "kernel/modules.h"
#include "resources/tinko.h"
#include "support/testenv.h"
#include "support/uiscript.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

namespace {

using namespace uiscript;

const char kNoFiles[] = "No Wave, MIDI, or AVI files found in this directory.";

std::string Cwd() { return std::filesystem::current_path().string(); }
std::string Real(const std::string& path) { return std::filesystem::canonical(path).string(); }

class SetupTest : public programtest::InProcessTest {
 protected:
  static void SetUpTestSuite() {
    static const WIN16MODULEINFO info = {
        "TINKO", tinko_res, size_t(tinko_res_end - tinko_res), NULL, 0, NULL, 0, WinMain, NULL};
    HINSTANCE instance = win16::RegisterModule(&info, testenv::BinPath("tinko").c_str());
    ASSERT_NE(instance, 0);
    PostQuitMessage(0);  // WinMain builds the window and the dialog, then its loop ends
    WinMain(instance, 0, (LPSTR) "", SW_SHOWNORMAL);
  }
  void SetUp() override {
    InProcessTest::SetUp();
    ASSERT_TRUE(IsWindow(g_hwndDlg));
    // The sound file list's directory, with programs and sounds below it.
    mkdir((top / "programs").c_str(), 0755);
    mkdir((top / "sounds").c_str(), 0755);
    mkdir((top / "sounds/deep").c_str(), 0755);
    mkdir((top / "empty").c_str(), 0755);
    testenv::WriteFile(top / "programs/demo", testenv::ReadFile("/usr/bin/true"));
    chmod((top / "programs/demo").c_str(), 0755);
    symlink("demo", (top / "programs/demo-link").c_str());
    testenv::WriteFile(top / "programs/notes.txt", "x");
    for (const char* f : {"sounds/b.wav", "sounds/a.wav", "sounds/deep/c.wav"})
      testenv::WriteFile(top / f, "x");
    start = Real(top.path());
    chdir(start.c_str());
    lstrcpy(g_currentSection, "systemsounds");
  }
  void TearDown() override {
    StopScript(g_hwndMain);
    chdir("/");
    InProcessTest::TearDown();
  }
  void Script(std::vector<std::function<void()>> steps) {
    uiscript::Script(g_hwndMain, std::move(steps));
  }
  std::function<void()> Opened(const char* title, std::function<void()> then) {
    return [this, title, then] {
      dlg = TopDialog(title);
      ASSERT_NE(dlg, 0) << "no dialog " << title;
      then();
    };
  }
  HWND Item(int id) { return GetDlgItem(dlg, id); }
  std::string Text(int id) { return WindowTextOf(Item(id)); }
  std::string Ini() { return testenv::ReadFile(WinFile("tinko.ini")); }

  testenv::TempDir top;
  std::string start;
  HWND dlg = 0;
};

TEST_F(SetupTest, ChoosingAProgramShowsItsViewByItsRealPathWhateverNameAndCaseItWasChosenBy) {
  for (const char* name : {"demo", "DEMO-LINK"}) {
    SCOPED_TRACE(name);
    lstrcpy(g_currentSection, "appsounds");
    Script({
        Opened("Choose Application",
               [&] {
                 EXPECT_EQ(Text(stc1), start);  // the sound file list's directory
                 EXPECT_EQ(ComboItems(Item(cmb1)), std::vector<std::string>{"Program Files"});
                 EXPECT_EQ(Text(edt1), "*.EXE;*.COM;*.BAT;*.PIF");
                 Type("programs\r");
               }),
        [&] {
          EXPECT_EQ(ListItems(Item(lst1)), (std::vector<std::string>{"demo", "demo-link"}));
          Type(std::string(name) + "\r");
        },
    });
    ChooseProgramView(g_hwndDlg);
    EXPECT_STREQ(g_currentSection, (start + "/programs/demo").c_str());
    EXPECT_EQ(Cwd(), start) << "the current directory is put back";
  }
  EXPECT_EQ(Ini().find("demo"), std::string::npos) << "choosing writes nothing";
}

TEST_F(SetupTest, CancellingTheChooserChangesNothingAndATypedFilterIsOfferedAgain) {
  lstrcpy(g_currentSection, "appsounds");
  std::string before = Ini();
  Script({
      Opened("Choose Application", [&] { Type("programs\r"); }),
      [&] { Type("*.txt\r"); },
      [&] {
        EXPECT_EQ(ListItems(Item(lst1)), std::vector<std::string>{"notes.txt"});
        Key(VK_ESCAPE);
      },
  });
  ChooseProgramView(g_hwndDlg);
  EXPECT_STREQ(g_currentSection, "appsounds");
  EXPECT_EQ(Cwd(), start);
  EXPECT_EQ(Ini(), before);

  std::vector<std::string> filters;
  int selected = -1;
  Script({Opened("Choose Application", [&] {
    filters = ComboItems(Item(cmb1));
    selected = int(SendMessage(Item(cmb1), CB_GETCURSEL, 0, 0));
    Key(VK_ESCAPE);
  })});
  ChooseProgramView(g_hwndDlg);
  EXPECT_EQ(filters, (std::vector<std::string>{"*.txt", "Program Files"}));
  EXPECT_EQ(selected, 1) << "Program Files stays the filter the dialog opens with";
}

TEST_F(SetupTest, RandomSetsTheChosenNumbersDirectoryFromItsFirstFile) {
  std::vector<int> checked;
  Script({
      Opened("Choose Random Directory",
             [&] {
               checked = {int(IsDlgButtonChecked(dlg, IDC_RANDOM1)),
                          int(IsDlgButtonChecked(dlg, IDC_RANDOM3))};
               RECT r;
               GetClientRect(Item(IDC_RANDOM3), &r);
               Click(Item(IDC_RANDOM3), 5, r.bottom / 2);
             }),
      [&] {
        // One choice across the template's two groups.
        EXPECT_FALSE(IsDlgButtonChecked(dlg, IDC_RANDOM1));
        EXPECT_TRUE(IsDlgButtonChecked(dlg, IDC_RANDOM3));
        Key(VK_RETURN);  // no default button: Enter is OK
      },
      Opened("Set Directory for Random Files",
             [&] {
               EXPECT_EQ(Text(IDC_RANDOMINSTRUCTION),
                         "Highlight the drive and directory from which to randomly select files.");
               EXPECT_FALSE(IsWindowVisible(Item(pshHelp))) << "no help button that does nothing";
               EXPECT_EQ(Text(stc1), start);
               EXPECT_EQ(Text(edt1), kNoFiles);
               std::vector<std::string> dirs = ListItems(Item(lst2));
               ClickItem(Item(lst2), IndexOf(dirs, "sounds"), true);
             }),
      [&] {
        EXPECT_EQ(Text(stc1), start + "/sounds");
        EXPECT_EQ(Text(edt1), "a.wav");
        ClickItem(Item(lst2), IndexOf(ListItems(Item(lst2)), "deep"));  // selected, not entered
      },
      [&] {
        EXPECT_EQ(Text(edt1), "a.wav");
        Key(VK_TAB);  // away from the directory list, where Enter opens the highlighted one
        Key(VK_RETURN);
      },
  });
  EXPECT_EQ(SetUpRandomDirectory(g_hwndDlg), 3);
  EXPECT_EQ(checked, (std::vector<int>{1, 0})) << "Random Directory One is set at the start";
  EXPECT_NE(Ini().find("[random]\nDir3=" + start + "/sounds\n"), std::string::npos) << Ini();
  EXPECT_EQ(Cwd(), start);
  EXPECT_GE(
      SendDlgItemMessage(g_hwndDlg, IDC_FILELIST, LB_FINDSTRING, WPARAM(-1), LPARAM("<random3>")),
      0)
      << "the sound file list offers the new random name";
}

TEST_F(SetupTest, RandomOpensWhereTheDirectorySetBeforeIsAndTakesADirectoryWithoutSounds) {
  WriteIni("[random]\nDir2=" + start + "/sounds\n");
  testenv::ScopedEnv home("HOME", (top / "empty").c_str());
  Script({
      Opened("Choose Random Directory", [&] { Key(VK_DOWN); }),  // Random Directory Two
      [&] { Key(VK_RETURN); },
      Opened("Set Directory for Random Files",
             [&] {
               EXPECT_EQ(Text(stc1), start + "/sounds");
               EXPECT_EQ(Text(edt1), "a.wav");
               Key('V', VK_MENU);  // the drive list: the home directory is the last drive
             }),
      [&] { Key(VK_END); },
      [&] {
        EXPECT_EQ(Text(stc1), start + "/empty");
        EXPECT_EQ(Text(edt1), kNoFiles) << "the field follows a change of drive";
        Key(VK_RETURN);
      },
  });
  EXPECT_EQ(SetUpRandomDirectory(g_hwndDlg), 2);
  EXPECT_NE(Ini().find("Dir2=" + start + "/empty\n"), std::string::npos) << Ini();
  EXPECT_EQ(Cwd(), start);
}

TEST_F(SetupTest, CancellingEitherDialogOfRandomChangesNothing) {
  std::string before = Ini();
  Script({Opened("Choose Random Directory", [&] { Key(VK_ESCAPE); })});
  EXPECT_EQ(SetUpRandomDirectory(g_hwndDlg), 0);
  Script({
      Opened("Choose Random Directory", [&] { Key(VK_RETURN); }),
      Opened("Set Directory for Random Files",
             [&] { ClickItem(Item(lst2), IndexOf(ListItems(Item(lst2)), "sounds"), true); }),
      [&] { Key(VK_ESCAPE); },
  });
  EXPECT_EQ(SetUpRandomDirectory(g_hwndDlg), 0);
  EXPECT_EQ(Ini(), before);
  EXPECT_EQ(Cwd(), start);
}

}  // namespace
