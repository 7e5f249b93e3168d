#include <string>

#include "dialog_fixture.h"

namespace dlgtest {
namespace {

class ListBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = MakeAll();
    ASSERT_NE(dlg_, 0);
    list_ = GetDlgItem(dlg_, IDC_LIST);
    sorted_ = GetDlgItem(dlg_, IDC_SORTED);
  }
  LRESULT Send(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(list, message, wParam, lParam);
  }
  LRESULT Add(HWND list, const char* text) { return Send(list, LB_ADDSTRING, 0, LPARAM(text)); }
  std::string Text(HWND list, int index) {
    char buffer[64] = {};
    Send(list, LB_GETTEXT, WPARAM(index), LPARAM(buffer));
    return buffer;
  }
  std::vector<WORD> Notifications(int id) {
    std::vector<WORD> codes;
    for (const Command& c : commands)
      if (c.id == id) codes.push_back(c.code);
    return codes;
  }
  HWND dlg_ = 0, list_ = 0, sorted_ = 0;
};

TEST_F(ListBoxTest, SortedListOrdersWithoutRegardToCase) {
  for (const char* s : {"beta", "Alpha", "gamma", "alpha2", "<none>", "[sub]"}) Add(sorted_, s);
  // Punctuation sorts before letters, as in the Windows character order.
  const char* expected[] = {"<none>", "[sub]", "Alpha", "alpha2", "beta", "gamma"};
  ASSERT_EQ(Send(sorted_, LB_GETCOUNT), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(sorted_, i), expected[i]) << i;
  // The unsorted list keeps insertion order, and LB_INSERTSTRING places where asked.
  EXPECT_EQ(Add(list_, "b"), 0);
  EXPECT_EQ(Add(list_, "a"), 1);
  EXPECT_EQ(Send(list_, LB_INSERTSTRING, 1, LPARAM("c")), 1);
  EXPECT_EQ(Send(list_, LB_INSERTSTRING, WPARAM(-1), LPARAM("z")), 3);
  EXPECT_EQ(Send(list_, LB_INSERTSTRING, 9, LPARAM("x")), LB_ERR);
  EXPECT_EQ(Text(list_, 1), "c");
  EXPECT_EQ(Send(list_, LB_GETTEXTLEN, 3), 1);
  EXPECT_EQ(Send(list_, LB_GETTEXTLEN, 4), LB_ERR);
}

TEST_F(ListBoxTest, SelectionDeletionSearchAndItemData) {
  for (const char* s : {"Startup", "Exit", "Stop Sign", "Question", "Mouse Click"}) Add(list_, s);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(list_, LB_SETCURSEL, 2), 2);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(list_, LB_SETCURSEL, 7), LB_ERR);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), LB_ERR);
  Send(list_, LB_SETCURSEL, 2);

  struct Find {
    int start;
    const char* prefix;
    int found;
  } finds[] = {{-1, "st", 0}, {0, "ST", 2}, {2, "st", 0}, {-1, "mouse c", 4}, {-1, "x", LB_ERR}};
  for (const Find& f : finds) {
    SCOPED_TRACE(f.prefix);
    EXPECT_EQ(Send(list_, LB_FINDSTRING, WPARAM(f.start), LPARAM(f.prefix)), f.found);
  }
  // A failed LB_SELECTSTRING leaves the selection; a match moves it.
  EXPECT_EQ(Send(list_, LB_SELECTSTRING, WPARAM(-1), LPARAM("zz")), LB_ERR);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(list_, LB_SELECTSTRING, WPARAM(-1), LPARAM("que")), 3);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 3);

  EXPECT_EQ(Send(list_, LB_SETITEMDATA, 4, 0x12345678), 0);
  EXPECT_EQ(Send(list_, LB_DELETESTRING, 0), 4);  // the count left
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 2);        // follows its item
  EXPECT_EQ(Send(list_, LB_GETITEMDATA, 3), 0x12345678);
  EXPECT_EQ(Send(list_, LB_DELETESTRING, 2), 3);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(list_, LB_DELETESTRING, 9), LB_ERR);
  Send(list_, LB_RESETCONTENT);
  EXPECT_EQ(Send(list_, LB_GETCOUNT), 0);
  EXPECT_TRUE(Notifications(IDC_LIST).empty());  // nothing above was the user's doing
}

TEST_F(ListBoxTest, UserSelectionNotifiesProgramSelectionDoesNot) {
  for (const char* s : {"one", "two", "three", "four"}) Add(list_, s);
  Send(list_, LB_SETCURSEL, 0);
  SetFocus(list_);
  Pump(dlg_);
  commands.clear();
  Press(dlg_, VK_DOWN);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 1);
  Press(dlg_, VK_END);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 3);
  Press(dlg_, VK_END);  // no change, no notification
  Press(dlg_, 'T');     // the next item starting with t, after the selection, wrapping
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 1);
  Press(dlg_, 'T');
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 2);
  EXPECT_EQ(Notifications(IDC_LIST),
            (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

  commands.clear();
  RECT item;
  ASSERT_EQ(Send(list_, LB_GETITEMRECT, 0, LPARAM(&item)), 0);
  Click(dlg_, list_, 5, item.top + 2);
  EXPECT_EQ(Send(list_, LB_GETCURSEL), 0);
  EXPECT_EQ(Notifications(IDC_LIST), std::vector<WORD>{LBN_SELCHANGE});
  commands.clear();
  Click(dlg_, list_, 5, item.top + 2, true);
  EXPECT_EQ(Notifications(IDC_LIST), std::vector<WORD>{LBN_DBLCLK});
}

TEST_F(ListBoxTest, ScrollsToKeepTheSelectionVisible) {
  for (int i = 0; i < 30; ++i) Add(list_, ("item " + std::to_string(i)).c_str());
  RECT client, item;
  GetClientRect(list_, &client);
  Send(list_, LB_GETITEMRECT, 0, LPARAM(&item));
  int visible = client.bottom / (item.bottom - item.top);
  ASSERT_GT(visible, 2);
  EXPECT_EQ(client.bottom % (item.bottom - item.top), 0);  // whole items only
  Send(list_, LB_SETCURSEL, 20);
  EXPECT_EQ(Send(list_, LB_GETTOPINDEX), 20 - visible + 1);
  int lo = -1, hi = -1;
  GetScrollRange(list_, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 30 - visible);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), 20 - visible + 1);
  SendMessage(list_, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Send(list_, LB_GETTOPINDEX), 0);
  SendMessage(list_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Send(list_, LB_GETTOPINDEX), 1);
  EXPECT_EQ(Send(list_, LB_SETTOPINDEX, 29), 0);
  EXPECT_EQ(Send(list_, LB_GETTOPINDEX), 30 - visible);  // never past the last page
}

TEST_F(ListBoxTest, DisableNoScrollKeepsAnEmptyBarThatOthersLoseAndLbDirKeepsTheSelection) {
  auto shown = [](HWND list) { return (GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) != 0; };
  auto range = [](HWND list) {
    int lo = -1, hi = -1;
    GetScrollRange(list, SB_VERT, &lo, &hi);
    return hi - lo;
  };
  EXPECT_TRUE(shown(list_));  // LBS_DISABLENOSCROLL: empty, yet the bar is there
  EXPECT_EQ(range(list_), 0);
  EXPECT_FALSE(shown(sorted_));
  for (int i = 0; i < 20; ++i) {
    Add(list_, ("item " + std::to_string(i)).c_str());
    Add(sorted_, ("item " + std::to_string(i)).c_str());
  }
  EXPECT_TRUE(shown(list_));
  EXPECT_GT(range(list_), 0);
  EXPECT_TRUE(shown(sorted_));
  Send(list_, LB_RESETCONTENT);
  Send(sorted_, LB_RESETCONTENT);
  EXPECT_TRUE(shown(list_));
  EXPECT_EQ(range(list_), 0);
  EXPECT_FALSE(shown(sorted_));

  // Entries LB_DIR merges in leave the selected item selected.
  Add(sorted_, "zz");
  Send(sorted_, LB_SETCURSEL, 0);
  EXPECT_GE(Send(sorted_, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, LPARAM("*.*")), 0);
  EXPECT_GT(Send(sorted_, LB_GETCOUNT), 1);
  EXPECT_EQ(Text(sorted_, int(Send(sorted_, LB_GETCURSEL))), "zz");
  EXPECT_TRUE(Notifications(IDC_SORTED).empty());
}

}  // namespace
}  // namespace dlgtest
