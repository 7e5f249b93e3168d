// The combo box (drop-down list) and owner-drawn list boxes, in a dialog driven by real input.
#include <functional>

#include "fixture.h"

namespace cdtest {
namespace {

std::vector<Command> commands;
std::vector<MEASUREITEMSTRUCT> measured;
std::vector<DRAWITEMSTRUCT> drawn;

BOOL CALLBACK CombosProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (wParam == IDC_PLAIN || wParam == IDC_DRAWN || wParam == IDOK || wParam == IDCANCEL) {
        WORD code = HIWORD(lParam);
        if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS)
          commands.push_back({int(wParam), HWND(LOWORD(lParam)), code});
      }
      return TRUE;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.push_back(*mis);
      mis->itemHeight = mis->itemID == UINT(-1) ? 20 : 18;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      drawn.push_back(*dis);
      HBRUSH brush =
          CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
  }
  return FALSE;
}

class Combo : public CommDlgTest {
 protected:
  void SetUp() override {
    CommDlgTest::SetUp();
    commands.clear();
    measured.clear();
    drawn.clear();
    dlg_ = CreateDialog(instance, "COMBOS", main_, CombosProc);
    ASSERT_NE(dlg_, 0);
    ShowWindow(dlg_, SW_SHOW);
    plain_ = GetDlgItem(dlg_, IDC_PLAIN);
    drawn_ = GetDlgItem(dlg_, IDC_DRAWN);
    for (const char* s : {"red", "Green", "blue", "cyan", "Magenta"}) {
      SendMessage(plain_, CB_ADDSTRING, 0, LPARAM(s));
      SendMessage(drawn_, CB_ADDSTRING, 0, LPARAM(s));
    }
    Pump(dlg_);
    commands.clear();
  }
  void Run() { Pump(dlg_); }
  void Focus(HWND ctl) {
    SendMessage(dlg_, WM_NEXTDLGCTL, WPARAM(ctl), TRUE);
    Run();
    commands.clear();
  }
  std::vector<WORD> Codes() {
    std::vector<WORD> codes;
    for (const Command& c : commands) codes.push_back(c.code);
    return codes;
  }
  int Sel(HWND combo) { return int(SendMessage(combo, CB_GETCURSEL, 0, 0)); }

  HWND dlg_ = 0, plain_ = 0, drawn_ = 0;
};

TEST_F(Combo, MessagesKeepSortedItemsAndNeverNotify) {
  EXPECT_EQ(ComboItems(plain_),
            (std::vector<std::string>{"blue", "cyan", "Green", "Magenta", "red"}));
  EXPECT_EQ(ComboItems(drawn_),
            (std::vector<std::string>{"red", "Green", "blue", "cyan", "Magenta"}));
  struct Case {
    UINT message;
    int wParam;
    const char* text;
    int result;
    int selAfter;  // -2: not looked at
  } cases[] = {
      {CB_GETCURSEL, 0, nullptr, CB_ERR, -1},
      {CB_SELECTSTRING, -1, "G", 2, 2},        // prefix, without regard to case
      {CB_SELECTSTRING, -1, "zz", CB_ERR, 2},  // no match: the selection stays
      {CB_FINDSTRING, 2, "", 3, 2},            // searching starts after wParam
      {CB_FINDSTRING, 4, "b", 0, 2},           // and wraps
      {CB_FINDSTRINGEXACT, -1, "MAGENTA", 3, 2},
      {CB_FINDSTRINGEXACT, -1, "Mag", CB_ERR, 2},
      {CB_SETCURSEL, 4, nullptr, 4, 4},
      {CB_SETCURSEL, 9, nullptr, CB_ERR, -1},  // out of range clears it
      {CB_SETCURSEL, 1, nullptr, 1, 1},
      {CB_INSERTSTRING, 0, "aqua", 0, 2},    // inserted before: the selection moves with it
      {CB_DELETESTRING, 2, nullptr, 5, -1},  // deleting the selection clears it
      {CB_GETCOUNT, 0, nullptr, 5, -1},
      {CB_GETLBTEXTLEN, 1, nullptr, 4, -2},
      {CB_GETLBTEXTLEN, 7, nullptr, CB_ERR, -2},
      {CB_GETDROPPEDSTATE, 0, nullptr, FALSE, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "message WM_USER+" << c.message - WM_USER << " " << (c.text ? c.text : ""));
    EXPECT_EQ(SendMessage(plain_, c.message, WPARAM(c.wParam), LPARAM(c.text)), c.result);
    if (c.selAfter != -2) {
      EXPECT_EQ(Sel(plain_), c.selAfter);
    }
  }
  SendMessage(plain_, CB_SETCURSEL, 2, 0);
  char text[32] = {};
  EXPECT_EQ(SendMessage(plain_, CB_GETLBTEXT, 2, LPARAM(text)), 5);
  EXPECT_STREQ(text, "Green");
  EXPECT_EQ(WindowTextOf(plain_), "Green");  // a drop-down list's text is its selection
  EXPECT_EQ(SendMessage(plain_, CB_SETITEMDATA, 2, 0x12345678), CB_OKAY);
  EXPECT_EQ(SendMessage(plain_, CB_GETITEMDATA, 2, 0), 0x12345678);
  EXPECT_EQ(SendMessage(plain_, CB_RESETCONTENT, 0, 0), CB_OKAY);
  EXPECT_EQ(SendMessage(plain_, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Sel(plain_), CB_ERR);
  Run();
  EXPECT_TRUE(commands.empty()) << "a selection the program makes is not notified";
}

TEST_F(Combo, KeysOnTheClosedListSelectAndNotifyInTheWindows31Packing) {
  Focus(plain_);
  struct Case {
    UINT vk;
    UINT modifier;
    int sel;
    bool notified;
  } cases[] = {
      {VK_DOWN, 0, 0, true}, {VK_DOWN, 0, 1, true}, {VK_END, 0, 4, true}, {VK_DOWN, 0, 4, false},
      {VK_UP, 0, 3, true},   {VK_HOME, 0, 0, true}, {'R', 0, 4, true},    {'C', 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    commands.clear();
    Key(c.vk, c.modifier);
    Run();
    EXPECT_EQ(Sel(plain_), c.sel);
    ASSERT_EQ(commands.size(), c.notified ? 1u : 0u);
    if (c.notified) {
      EXPECT_EQ(commands[0].id, IDC_PLAIN);
      EXPECT_EQ(commands[0].control, plain_);
      EXPECT_EQ(commands[0].code, CBN_SELCHANGE);
    }
  }
  EXPECT_FALSE(SendMessage(plain_, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(Combo, F4AndAltDownDropTheListEnterKeepsAndEscapePutsBack) {
  Focus(plain_);
  SendMessage(plain_, CB_SETCURSEL, 1, 0);
  struct Case {
    UINT vk, modifier;
  } openers[] = {{VK_F1 + 3, 0}, {VK_DOWN, VK_MENU}};
  for (const Case& open : openers) {
    SCOPED_TRACE(open.vk);
    commands.clear();
    Key(open.vk, open.modifier);
    Run();
    ASSERT_TRUE(SendMessage(plain_, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = FindPopup("ComboLBox");
    ASSERT_NE(list, 0);
    RECT combo, dropped;
    GetWindowRect(plain_, &combo);
    GetWindowRect(list, &dropped);
    EXPECT_EQ(dropped.top, combo.bottom);
    EXPECT_EQ(dropped.left, combo.left);
    EXPECT_EQ(GetFocus(), plain_);
    Key(VK_DOWN);
    Run();
    EXPECT_EQ(Sel(plain_), 2);
    Key(VK_RETURN);  // the list's, not the dialog's default button
    Run();
    EXPECT_FALSE(SendMessage(plain_, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(FindPopup("ComboLBox"), 0);
    EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(Sel(plain_), 2);
    SendMessage(plain_, CB_SETCURSEL, 1, 0);
  }

  commands.clear();
  Key(VK_F1 + 3);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_ESCAPE);  // the list's, not the dialog's Cancel
  Run();
  EXPECT_EQ(Sel(plain_), 1);
  EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE,
                                        CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_TRUE(IsWindow(dlg_));
}

TEST_F(Combo, AClickDropsTheListAClickOnAnItemChoosesItAClickElsewhereCloses) {
  RECT rc;
  GetClientRect(plain_, &rc);
  Click(plain_, 5, rc.bottom / 2);
  Run();
  HWND list = FindPopup("ComboLBox");
  ASSERT_NE(list, 0);
  EXPECT_EQ(GetFocus(), plain_);
  int itemHeight = int(SendMessage(plain_, CB_GETITEMHEIGHT, 0, 0));
  Click(list, 5, itemHeight * 3 + itemHeight / 2);  // "Magenta"
  Run();
  EXPECT_EQ(Sel(plain_), 3);
  EXPECT_EQ(FindPopup("ComboLBox"), 0);
  EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

  commands.clear();
  Click(plain_, 5, rc.bottom / 2);
  Run();
  ASSERT_NE(FindPopup("ComboLBox"), 0);
  Click(dlg_, 2, 2);  // the dialog, outside both
  Run();
  EXPECT_EQ(FindPopup("ComboLBox"), 0);
  EXPECT_EQ(Sel(plain_), 3);
  EXPECT_EQ(Codes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(Combo, OwnerDrawnItemsAreMeasuredOnceAndDrawnByTheParent) {
  // Measured at creation: the combo's field (-1) and list items (0), and the list box.
  ASSERT_EQ(measured.size(), 3u);
  EXPECT_EQ(measured[0].CtlType, UINT(ODT_COMBOBOX));
  EXPECT_EQ(measured[0].CtlID, UINT(IDC_DRAWN));
  EXPECT_EQ(measured[0].itemID, UINT(-1));
  EXPECT_EQ(measured[1].itemID, 0u);
  EXPECT_EQ(measured[2].CtlType, UINT(ODT_LISTBOX));
  EXPECT_EQ(measured[2].CtlID, UINT(IDC_DRAWNLIST));
  EXPECT_EQ(SendMessage(drawn_, CB_GETITEMHEIGHT, WPARAM(-1), 0), 20);
  EXPECT_EQ(SendMessage(drawn_, CB_GETITEMHEIGHT, 0, 0), 18);

  Focus(drawn_);
  SendMessage(drawn_, CB_SETCURSEL, 2, 0);
  drawn.clear();
  UpdateWindow(drawn_);
  ASSERT_FALSE(drawn.empty());
  const DRAWITEMSTRUCT& field = drawn.back();
  EXPECT_EQ(field.CtlType, UINT(ODT_COMBOBOX));
  EXPECT_EQ(field.itemID, 2u);
  EXPECT_EQ(field.hwndItem, drawn_);
  EXPECT_EQ(field.itemState & (ODS_COMBOBOXEDIT | ODS_SELECTED),
            UINT(ODS_COMBOBOXEDIT | ODS_SELECTED));
  EXPECT_EQ(field.rcItem.bottom - field.rcItem.top, 20);

  drawn.clear();
  Key(VK_F1 + 3);
  Run();
  HWND list = FindPopup("ComboLBox");
  ASSERT_NE(list, 0);
  UpdateWindow(list);
  int items = 0, selected = 0;
  for (const DRAWITEMSTRUCT& d : drawn) {
    if (d.itemState & ODS_COMBOBOXEDIT) continue;
    ++items;
    EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 18);
    if (d.itemState & ODS_SELECTED) {
      ++selected;
      EXPECT_EQ(d.itemID, 2u);
    }
  }
  EXPECT_GE(items, 2);
  EXPECT_EQ(selected, 1);
  // What the parent drew is what shows: the selected item red, the others blue.
  HDC hdc = GetDC(list);
  EXPECT_EQ(GetPixel(hdc, 3, 2 * 18 + 9), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 3, 9), RGB(0, 0, 255));
  ReleaseDC(list, hdc);
  Key(VK_ESCAPE);
  Run();

  HWND box = GetDlgItem(dlg_, IDC_DRAWNLIST);
  SendMessage(box, LB_ADDSTRING, 0, LPARAM("one"));
  SendMessage(box, LB_ADDSTRING, 0, LPARAM("two"));
  SendMessage(box, LB_SETITEMDATA, 1, 77);
  SendMessage(box, LB_SETCURSEL, 1, 0);
  drawn.clear();
  UpdateWindow(box);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].CtlType, UINT(ODT_LISTBOX));
  EXPECT_EQ(drawn[1].itemID, 1u);
  EXPECT_EQ(drawn[1].itemData, 77u);
  EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, UINT(ODS_SELECTED));
  EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(drawn[1].rcItem.top, 18);
}

TEST_F(Combo, TabAndTheLabelsMnemonicReachTheComboBox) {
  Focus(GetDlgItem(dlg_, IDOK));
  Key('C', VK_MENU);
  Run();
  EXPECT_EQ(GetFocus(), plain_);
  Key(VK_TAB);
  Run();
  EXPECT_EQ(GetFocus(), drawn_);
}

}  // namespace
}  // namespace cdtest
