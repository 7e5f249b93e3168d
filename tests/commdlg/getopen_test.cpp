// GetOpenFileName on a directory of its own, driven through real input from inside its modal
// loop: the standard and a custom template, typed patterns, directories and names, the
// program files of Linux, the hook, the drive list and the errors.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "fixture.h"
#include "support/testenv.h"
#include "user/inject.h"

namespace cdtest {
namespace {

class OpenFile : public CommDlgTest {
 protected:
  void SetUp() override {
    CommDlgTest::SetUp();
    for (const char* f : {"a.wav", "B.WAV", "c.txt", ".hidden.wav"})
      testenv::WriteFile(tree / f, "x");
    mkdir((tree / "sub").c_str(), 0755);
    mkdir((tree / "Zeta").c_str(), 0755);
    mkdir((tree / ".git").c_str(), 0755);
    testenv::WriteFile(tree / "sub/d.mid", "x");
    testenv::WriteFile(tree / "prog", testenv::ReadFile("/usr/bin/true"));
    testenv::WriteFile(tree / "script.sh", "#!/bin/sh\nexit 0\n");
    testenv::WriteFile(tree / "noexec", "#!/bin/sh\nexit 0\n");
    chmod((tree / "prog").c_str(), 0755);
    chmod((tree / "script.sh").c_str(), 0755);
    symlink("prog", (tree / "link").c_str());
    root = std::filesystem::canonical(tree.path()).string();
    original = std::filesystem::current_path().string();

    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = main_;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = tree.path().c_str();
    ofn.lpstrTitle = "Pick";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  }
  void TearDown() override {
    chdir(original.c_str());
    CommDlgTest::TearDown();
  }

  HWND Item(int id) { return GetDlgItem(dlg, id); }
  std::string Text(int id) { return WindowTextOf(Item(id)); }
  // The first step of every script finds the dialog.
  std::function<void()> Opened(const char* title, std::function<void()> then) {
    return [this, title, then] {
      dlg = TopDialog(title);
      ASSERT_NE(dlg, 0) << "no dialog " << title;
      then();
    };
  }

  testenv::TempDir tree;
  std::string root, original;
  char file[256] = "";
  OPENFILENAME ofn{};
  HWND dlg = 0;
};

TEST_F(OpenFile, StandardDialogListsBrowsesByDoubleClickAndReturnsTheChosenFile) {
  char title[32] = "";
  ofn.lpstrFilter = "Sound Files\0*.wav;*.mid\0All Files\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  std::vector<int> tabOrder{edt1};
  auto tab = [&] {
    tabOrder.push_back(GetDlgCtrlID(GetFocus()));
    Key(VK_TAB);
  };
  Script({
      Opened("Pick",
             [&] {
               EXPECT_EQ(Text(stc1), root);
               EXPECT_EQ(ListItems(Item(lst1)), (std::vector<std::string>{"a.wav", "B.WAV"}));
               std::vector<std::string> dirs = ListItems(Item(lst2));
               ASSERT_GE(dirs.size(), 3u);
               EXPECT_EQ(dirs[dirs.size() - 3], root.substr(root.find_last_of('/') + 1));
               EXPECT_EQ(dirs[dirs.size() - 2], "sub");
               EXPECT_EQ(dirs.back(), "Zeta");
               EXPECT_EQ(Text(edt1), "*.wav;*.mid");
               EXPECT_EQ(ComboItems(Item(cmb1)),
                         (std::vector<std::string>{"Sound Files", "All Files"}));
               EXPECT_EQ(SendMessage(Item(cmb1), CB_GETCURSEL, 0, 0), 0);
               EXPECT_EQ(ComboItems(Item(cmb2))[0], "/");
               EXPECT_FALSE(IsWindowVisible(Item(chx1)));
               EXPECT_FALSE(IsWindowVisible(Item(pshHelp)));
               EXPECT_EQ(GetFocus(), Item(edt1));
               win16::user::SaveWindowPng(dlg, COMMDLG_TEST_OUT "/open.png");
               Key(VK_TAB);
             }),
      // Tab goes round the controls in template order, past the hidden ones.
      tab,
      tab,
      tab,
      tab,
      tab,
      tab,
      [&] {
        tabOrder.push_back(GetDlgCtrlID(GetFocus()));
        std::vector<std::string> dirs = ListItems(Item(lst2));
        ClickItem(Item(lst2), int(dirs.size()) - 2, true);
      },
      [&] {
        EXPECT_EQ(Text(stc1), root + "/sub");
        EXPECT_EQ(ListItems(Item(lst1)), (std::vector<std::string>{"d.mid"}));
        EXPECT_EQ(Text(edt1), "*.wav;*.mid");
        ClickItem(Item(lst1), 0);
      },
      [&] {
        EXPECT_EQ(Text(edt1), "d.mid");
        Key(VK_RETURN);
      },
  });
  ASSERT_TRUE(GetOpenFileName(&ofn)) << CommDlgExtendedError();
  EXPECT_EQ(tabOrder, (std::vector<int>{edt1, lst1, lst2, cmb1, cmb2, IDOK, IDCANCEL, edt1}));
  std::string expected = root + "/sub/d.mid";
  EXPECT_EQ(std::string(file), expected);
  EXPECT_EQ(ofn.nFileOffset, expected.size() - 5);
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "mid");
  EXPECT_STREQ(title, "d.mid");
  EXPECT_EQ(ofn.nFilterIndex, 1u);
  EXPECT_EQ(std::filesystem::current_path().string(), root + "/sub");
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(OpenFile, TypedPatternsDirectoriesAndNamesAndTheCustomFilterOfferedAgain) {
  char custom[64] = {};
  ofn.lpstrCustomFilter = custom;
  ofn.nMaxCustFilter = sizeof custom;
  ofn.lpstrFilter = "Sound Files\0*.wav\0";
  ofn.nFilterIndex = 1;
  std::string refusal;
  Script({
      Opened("Pick", [&] { Type("*.TXT\r"); }),
      [&] {
        EXPECT_EQ(ListItems(Item(lst1)), (std::vector<std::string>{"c.txt"}));
        EXPECT_EQ(ComboItems(Item(cmb1)), (std::vector<std::string>{"*.TXT", "Sound Files"}));
        EXPECT_EQ(SendMessage(Item(cmb1), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(std::string(custom + 1), "*.TXT");
        EXPECT_EQ(Text(edt1), "*.TXT");
        Type("sub\r");
      },
      [&] {
        EXPECT_EQ(Text(stc1), root + "/sub");
        Type("../nosuch.txt\r");
      },
      [&] {
        HWND box = DialogWithText("File not found");
        ASSERT_NE(box, 0);
        refusal = ControlTexts(box);
        EXPECT_EQ(WindowTextOf(box), "Pick");
        Key(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(DialogWithText("File not found"), 0);
        EXPECT_EQ(GetFocus(), Item(edt1));
        Type("../C.TXT\r");
      },
  });
  ASSERT_TRUE(GetOpenFileName(&ofn)) << CommDlgExtendedError();
  EXPECT_NE(
      refusal.find(root +
                   "/nosuch.txt\nFile not found.\nPlease verify the correct filename was given."),
      std::string::npos)
      << refusal;
  EXPECT_EQ(std::string(file), root + "/c.txt");  // the name as it is on disk
  EXPECT_EQ(ofn.nFilterIndex, 0u);

  // The next call offers the typed pattern again, besides the filter it asks for.
  file[0] = 0;
  ofn.nFilterIndex = 1;
  Script({Opened("Pick", [&] {
    EXPECT_EQ(ComboItems(Item(cmb1)), (std::vector<std::string>{"*.TXT", "Sound Files"}));
    EXPECT_EQ(SendMessage(Item(cmb1), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(ListItems(Item(lst1)), (std::vector<std::string>{"a.wav", "B.WAV"}));
    Key(VK_ESCAPE);
  })});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(OpenFile, ProgramFilesListLinuxProgramsAndNameThemByTheirRealPath) {
  ofn.lpstrFilter = "Program Files\0*.EXE;*.COM;*.BAT;*.PIF\0";
  ofn.nFilterIndex = 1;
  Script({Opened("Pick", [&] {
    // ELF binaries and "#!" scripts with an execute bit; a link to one counts.
    EXPECT_EQ(ListItems(Item(lst1)), (std::vector<std::string>{"link", "prog", "script.sh"}));
    Type("LINK\r");
  })});
  ASSERT_TRUE(GetOpenFileName(&ofn)) << CommDlgExtendedError();
  EXPECT_EQ(std::string(file), root + "/prog");
}

std::vector<UINT> hookMessages;
LPARAM initParam = 0;
int filesAtInit = -1;
int cancelsRefused = 0;
UINT helpSeen = 0;

UINT CALLBACK Hook(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  hookMessages.push_back(message);
  if (message == WM_INITDIALOG) {
    initParam = lParam;
    filesAtInit = int(SendDlgItemMessage(dlg, lst1, LB_GETCOUNT, 0, 0));
    SetDlgItemText(dlg, IDC_NOTE, "Choose well.");
  }
  // The first Cancel is taken by the hook: the dialog never sees it.
  if (message == WM_COMMAND && wParam == IDCANCEL && cancelsRefused++ == 0) return TRUE;
  return 0;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RegisterWindowMessage(HELPMSGSTRING)) helpSeen = message;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(OpenFile, CustomTemplateWithAHookThatSeesEachMessageFirstAndTheDriveList) {
  testenv::ScopedEnv home("HOME", (tree / "Zeta").c_str());
  SetWindowProc(main_, OwnerProc);
  ofn.hInstance = instance;
  ofn.lpTemplateName = "PICKFILE";
  ofn.lpfnHook = Hook;
  ofn.lpstrTitle = nullptr;
  ofn.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY;
  Script({
      Opened("Pick a File",
             [&] {
               EXPECT_EQ(Text(IDC_NOTE), "Choose well.");
               EXPECT_EQ(Text(edt1), "*.*");  // no filter: every file
               EXPECT_TRUE(IsWindowVisible(Item(pshHelp)));
               Key(VK_ESCAPE);
             }),
      [&] {
        ASSERT_TRUE(IsWindow(dlg)) << "the hook took the first Cancel";
        Key('H', VK_MENU);
      },
      [&] {
        EXPECT_NE(helpSeen, 0u);
        Key('V', VK_MENU);
      },
      [&] {
        EXPECT_EQ(GetFocus(), Item(cmb2));
        std::vector<std::string> drives = ComboItems(Item(cmb2));
        ASSERT_EQ(drives.back(), "~  " + root + "/Zeta");
        Key(VK_DOWN, VK_MENU);  // drop the list, choose the home drive, Enter
        Key(VK_END);
        Key(VK_RETURN);
      },
      [&] {
        EXPECT_FALSE(SendMessage(Item(cmb2), CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(Text(stc1), root + "/Zeta");
        EXPECT_EQ(ListItems(Item(lst2)), (std::vector<std::string>{root + "/Zeta"}));
        Key(VK_ESCAPE);
      },
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(initParam, LPARAM(&ofn));
  EXPECT_GT(filesAtInit, 0) << "WM_INITDIALOG reaches the hook once the lists are filled";
  EXPECT_EQ(std::count(hookMessages.begin(), hookMessages.end(), WM_INITDIALOG), 1);
  EXPECT_EQ(cancelsRefused, 2);
}

TEST_F(OpenFile, FailuresLeaveTheirCodeForCommDlgExtendedError) {
  struct Case {
    const char* what;
    std::function<void(OPENFILENAME&)> change;
    DWORD error;
  } cases[] = {
      {"size", [](OPENFILENAME& o) { o.lStructSize = 72; }, CDERR_STRUCTSIZE},
      {"hook", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK},
      {"instance", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLETEMPLATE; }, CDERR_NOHINSTANCE},
      {"template",
       [](OPENFILENAME& o) {
         o.Flags |= OFN_ENABLETEMPLATE;
         o.hInstance = CommDlgTest::instance;
         o.lpTemplateName = "NOSUCH";
       },
       CDERR_FINDRESFAILURE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OPENFILENAME o = ofn;
    c.change(o);
    EXPECT_FALSE(GetOpenFileName(&o));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }

  // A buffer too small for the path: its first word tells the size needed. With
  // OFN_NOCHANGEDIR the browsing leaves the current directory as it was.
  std::string before = std::filesystem::current_path().string();
  char small[8] = "";
  ofn.lpstrFile = small;
  ofn.nMaxFile = sizeof small;
  ofn.Flags |= OFN_NOCHANGEDIR;
  Script({Opened("Pick", [&] { Type("sub\r"); }), [&] { Type("d.mid\r"); }});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(uint8_t(small[0]) | uint8_t(small[1]) << 8, int((root + "/sub/d.mid").size() + 1));
  EXPECT_EQ(std::filesystem::current_path().string(), before);
}

}  // namespace
}  // namespace cdtest
