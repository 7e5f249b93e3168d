#include <unistd.h>

#include <sys/stat.h>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "support/testenv.h"
#include "win16/kernel.h"

namespace dlgtest {
namespace {

class DirList : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(getcwd(saved_, sizeof saved_));
    for (const char* f : {"a.wav", "B.WAV", "readme", "song.mid", ".hidden.wav", "x.Wav"})
      testenv::WriteFile(dir_ / f, "x");
    testenv::WriteFile(dir_ / "locked.wav", "x");
    chmod((dir_ / "locked.wav").c_str(), 0444);
    mkdir((dir_ / "sub").c_str(), 0755);
    mkdir((dir_ / "c:x").c_str(), 0755);
    mkdir((dir_ / ".git").c_str(), 0755);
    dlg_ = MakeAll();
    list_ = GetDlgItem(dlg_, IDC_SORTED);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(saved_), 0);
    DialogTest::TearDown();
  }
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    int n = int(SendMessage(list_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buffer[PATH_MAX] = {};
      SendMessage(list_, LB_GETTEXT, WPARAM(i), LPARAM(buffer));
      items.push_back(buffer);
    }
    return items;
  }
  std::set<std::string> ItemSet() {
    auto items = Items();
    return {items.begin(), items.end()};
  }
  BOOL Select(const char* item, std::string* out) {
    SendMessage(list_, LB_SELECTSTRING, WPARAM(-1), LPARAM(item));
    char buffer[256] = {};
    BOOL result = DlgDirSelect(dlg_, buffer, IDC_SORTED);
    *out = buffer;
    return result;
  }
  testenv::TempDir dir_;
  char saved_[PATH_MAX];
  HWND dlg_ = 0, list_ = 0;
};

TEST_F(DirList, ListsDirectoriesAndDrivesThenFilesOfAPatternInWindowsOrder) {
  testenv::ScopedEnv home("HOME", dir_.path().c_str());
  char pattern[PATH_MAX];
  std::snprintf(pattern, sizeof pattern, "%s/*.wav", dir_.path().c_str());
  ASSERT_TRUE(DlgDirList(dlg_, pattern, IDC_SORTED, IDC_LISTLABEL,
                         DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY));
  EXPECT_STREQ(pattern, "*.wav");  // the buffer keeps the pattern alone
  char cwd[PATH_MAX], label[PATH_MAX];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  EXPECT_EQ(std::string(cwd), dir_.path());
  GetDlgItemText(dlg_, IDC_LISTLABEL, label, sizeof label);
  // The label shows the directory now current, its start left out when it is too long.
  std::string shown = label;
  EXPECT_TRUE(shown == cwd ||
              (shown.starts_with(".../") && std::string(cwd).ends_with(shown.substr(3))))
      << shown;
  // Directories whatever the pattern, but not hidden ones; no files with DDL_EXCLUSIVE.
  EXPECT_EQ(ItemSet(), (std::set<std::string>{"[sub]", "[c:x]", "[..]", "[-/-]", "[-~-]"}));

  // Files join in the list's order: punctuation, then digits, then letters, without case.
  EXPECT_GE(SendMessage(list_, LB_DIR, DDL_READWRITE, LPARAM("*.wav")), 0);
  SendMessage(list_, LB_ADDSTRING, 0, LPARAM("<none>"));
  EXPECT_EQ(Items(), (std::vector<std::string>{"<none>", "[-/-]", "[-~-]", "[..]", "[c:x]", "[sub]",
                                               "a.wav", "B.WAV", "locked.wav", "x.Wav"}));
  SendMessage(list_, LB_RESETCONTENT, 0, 0);
  SendMessage(list_, LB_DIR, DDL_READONLY | DDL_EXCLUSIVE, LPARAM("*.wav"));
  EXPECT_EQ(Items(), std::vector<std::string>{"locked.wav"});
  SendMessage(list_, LB_RESETCONTENT, 0, 0);
  SendMessage(list_, LB_DIR, DDL_HIDDEN, LPARAM("*.WAV"));
  EXPECT_TRUE(ItemSet().count(".hidden.wav"));

  char missing[] = "/no/such/dir/*.*";
  EXPECT_FALSE(DlgDirList(dlg_, missing, IDC_SORTED, IDC_LISTLABEL, DDL_DIRECTORY));
  char root[] = "/";
  ASSERT_TRUE(DlgDirList(dlg_, root, IDC_SORTED, IDC_LISTLABEL, DDL_DIRECTORY | DDL_EXCLUSIVE));
  EXPECT_FALSE(ItemSet().count("[..]"));  // nothing above the root
  GetDlgItemText(dlg_, IDC_LISTLABEL, label, sizeof label);
  EXPECT_STREQ(label, "/");
}

TEST_F(DirList, OffersOnlyNamesWhoseFullPathFitsAPathBuffer) {
  std::string fits(OFS_MAXPATHNAME - 2 - dir_.path().size(), 'f');
  std::string longer = fits + "g";
  testenv::WriteFile(dir_ / (fits.substr(4) + ".wav"), "x");
  testenv::WriteFile(dir_ / (longer.substr(4) + ".wav"), "x");
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  SendMessage(list_, LB_DIR, DDL_READWRITE, LPARAM("*.wav"));
  std::set<std::string> items = ItemSet();
  EXPECT_TRUE(items.count(fits.substr(4) + ".wav"));
  EXPECT_FALSE(items.count(longer.substr(4) + ".wav"));
}

TEST_F(DirList, SelectTellsPlacesFromFiles) {
  testenv::ScopedEnv env("HOME", (dir_ / "sub").c_str());
  char pattern[PATH_MAX];
  std::snprintf(pattern, sizeof pattern, "%s", dir_.path().c_str());
  ASSERT_TRUE(DlgDirList(dlg_, pattern, IDC_SORTED, 0, DDL_DIRECTORY | DDL_DRIVES));
  std::string home = dir_ / "sub";
  struct Case {
    const char* item;
    BOOL place;
    const char* name;
  } cases[] = {
      {"[sub]", TRUE, "sub/"},       {"[..]", TRUE, "../"},     {"[-/-]", TRUE, "/"},
      {"[-~-]", TRUE, home.c_str()}, {"[c:x]", TRUE, "./c:x/"}, {"readme", FALSE, "readme."},
      {"a.wav", FALSE, "a.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::string name;
    EXPECT_EQ(Select(c.item, &name), c.place);
    EXPECT_EQ(name, c.name);
  }
  SendMessage(list_, LB_SETCURSEL, WPARAM(-1), 0);
  char untouched[8] = "same";
  EXPECT_FALSE(DlgDirSelect(dlg_, untouched, IDC_SORTED));
  EXPECT_STREQ(untouched, "same");
}

}  // namespace
}  // namespace dlgtest
