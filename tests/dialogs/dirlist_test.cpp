#include <unistd.h>

#include <climits>
#include <set>
#include <string>
#include <sys/stat.h>

#include "dialog_fixture.h"
#include "support/testenv.h"

namespace dlgtest {
namespace {

class DirList : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(getcwd(saved_, sizeof saved_));
    for (const char* f : {"a.wav", "B.WAV", "readme", "song.mid", ".hidden.wav"})
      testenv::WriteFile(dir_ / f, "x");
    testenv::WriteFile(dir_ / "locked.wav", "x");
    chmod((dir_ / "locked.wav").c_str(), 0444);
    mkdir((dir_ / "sub").c_str(), 0755);
    dlg_ = MakeAll();
    list_ = GetDlgItem(dlg_, IDC_SORTED);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(saved_), 0);
    DialogTest::TearDown();
  }
  std::set<std::string> Items() {
    std::set<std::string> items;
    int n = int(SendMessage(list_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buffer[PATH_MAX] = {};
      SendMessage(list_, LB_GETTEXT, WPARAM(i), LPARAM(buffer));
      items.insert(buffer);
    }
    return items;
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

TEST_F(DirList, ListsDirectoriesAndDrivesThenFilesOfAPattern) {
  char pattern[PATH_MAX];
  std::snprintf(pattern, sizeof pattern, "%s/*.*", dir_.path().c_str());
  ASSERT_TRUE(DlgDirList(dlg_, pattern, IDC_SORTED, IDC_LISTLABEL,
                         DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY));
  EXPECT_STREQ(pattern, "*.*");  // the buffer keeps the pattern alone
  char cwd[PATH_MAX], label[PATH_MAX];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  GetDlgItemText(dlg_, IDC_LISTLABEL, label, sizeof label);
  EXPECT_STREQ(label, cwd);  // the label shows the directory now current
  std::set<std::string> items = Items();
  EXPECT_TRUE(items.count("[sub]"));
  EXPECT_TRUE(items.count("[..]"));
  EXPECT_TRUE(items.count("[-/-]"));
  EXPECT_FALSE(items.count("a.wav"));

  EXPECT_GE(SendMessage(list_, LB_DIR, DDL_READWRITE, LPARAM("*.wav")), 0);
  items = Items();
  EXPECT_TRUE(items.count("a.wav"));
  EXPECT_TRUE(items.count("B.WAV"));         // patterns ignore case
  EXPECT_FALSE(items.count("song.mid"));
  EXPECT_FALSE(items.count(".hidden.wav"));  // hidden without DDL_HIDDEN
  EXPECT_FALSE(items.count("locked.wav"));   // read-only without DDL_READONLY
  SendMessage(list_, LB_DIR, DDL_READONLY | DDL_EXCLUSIVE, LPARAM("*.wav"));
  EXPECT_TRUE(Items().count("locked.wav"));

  char missing[] = "/no/such/dir/*.*";
  EXPECT_FALSE(DlgDirList(dlg_, missing, IDC_SORTED, IDC_LISTLABEL, DDL_DIRECTORY));
}

TEST_F(DirList, SelectTellsPlacesFromFiles) {
  char pattern[PATH_MAX];
  std::snprintf(pattern, sizeof pattern, "%s", dir_.path().c_str());
  ASSERT_TRUE(DlgDirList(dlg_, pattern, IDC_SORTED, 0, DDL_DIRECTORY | DDL_DRIVES));
  struct Case {
    const char* item;
    BOOL place;
    const char* name;
  } cases[] = {
      {"[sub]", TRUE, "sub/"},    {"[..]", TRUE, "../"},       {"[-/-]", TRUE, "/"},
      {"readme", FALSE, "readme."}, {"a.wav", FALSE, "a.wav"},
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
}

}  // namespace
}  // namespace dlgtest
