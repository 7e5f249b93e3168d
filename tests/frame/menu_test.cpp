#include <string>

#include "frame_fixture.h"
#include "support/testenv.h"
#include "user/inject.h"

using frametest::FrameTest;
using namespace win16::user;

namespace {

void Keys(std::initializer_list<UINT> keys) {
  for (UINT vk : keys) {
    InjectKey(vk, true);
    InjectKey(vk, false);
  }
}

std::string Text(HMENU m, int pos) {
  char buf[64];
  GetMenuString(m, UINT(pos), buf, sizeof buf, MF_BYPOSITION);
  return buf;
}

constexpr UINT kGray = MF_GRAYED;

}  // namespace

TEST_F(FrameTest, MenuCallsCheckTheirHandles) {
  HMENU m = CreatePopupMenu();
  ASSERT_NE(m, 0);
  EXPECT_TRUE(AppendMenu(m, MF_STRING, 10, "&Ten"));
  EXPECT_TRUE(AppendMenu(m, MF_STRING | MF_GRAYED | MF_CHECKED, 11, "Eleven\tF11"));
  EXPECT_EQ(GetMenuItemCount(m), 2);
  EXPECT_EQ(GetMenuItemID(m, 1), 11u);
  EXPECT_EQ(GetMenuItemID(m, 2), UINT(-1));
  EXPECT_EQ(GetMenuState(m, 11, MF_BYCOMMAND), UINT(MF_GRAYED | MF_CHECKED));
  EXPECT_EQ(GetMenuState(m, 99, MF_BYCOMMAND), UINT(-1));
  EXPECT_EQ(Text(m, 1), "Eleven\tF11");
  EXPECT_EQ(EnableMenuItem(m, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(m, 99, MF_BYCOMMAND), -1);
  EXPECT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemID(m, 0), 11u);

  HMENU sub = CreatePopupMenu();
  EXPECT_TRUE(AppendMenu(m, MF_POPUP, UINT(sub), "&More"));
  EXPECT_EQ(GetMenuItemID(m, 1), UINT(-1));
  EXPECT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(DestroyMenu(sub));  // it went with its parent
  EXPECT_EQ(GetMenuItemCount(m), -1);
  EXPECT_FALSE(AppendMenu(m, MF_STRING, 1, "x"));
  EXPECT_FALSE(DeleteMenu(0, 0, MF_BYPOSITION));
  EXPECT_EQ(GetSystemMenu(0, FALSE), 0);
  EXPECT_FALSE(TrackPopupMenu(0, 0, 0, 0, 0, 0, nullptr));
}

TEST_F(FrameTest, SystemMenuItemsAndStates) {
  HWND hwnd =
      Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "Sys", 100, 100, 300, 200);
  HMENU m = GetSystemMenu(hwnd, FALSE);
  ASSERT_NE(m, 0);
  EXPECT_EQ(GetSystemMenu(hwnd, FALSE), m);
  const char* texts[] = {"&Restore",       "&Move",     "&Size",
                         "Mi&nimize",      "Ma&ximize", "",
                         "&Close\tAlt+F4", "",          "S&witch To...\tCtrl+Esc"};
  UINT ids[] = {SC_RESTORE, SC_MOVE,  SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE,
                0,          SC_CLOSE, 0,       SC_TASKLIST};
  ASSERT_EQ(GetMenuItemCount(m), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Text(m, i), texts[i]);
    EXPECT_EQ(GetMenuItemID(m, i), ids[i]);
  }
  EXPECT_EQ(GetMenuState(m, 5, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));

  // The states follow the window each time the menu opens (it is opened and closed with Esc).
  struct Case {
    int show;
    UINT restore, move, size, minimize, maximize;
  } cases[] = {
      {SW_SHOWNORMAL, kGray, 0, kGray, 0, kGray},
      {SW_MINIMIZE, 0, 0, kGray, kGray, kGray},
  };
  for (const Case& c : cases) {
    ShowWindow(hwnd, c.show);
    Pump();
    frametest::Log().clear();
    Keys({VK_ESCAPE});
    SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    EXPECT_EQ(Received(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(HIWORD(Received(WM_INITMENUPOPUP)[0].lParam), 1);  // the system menu
    EXPECT_EQ(GetMenuState(m, SC_RESTORE, 0) & kGray, c.restore) << c.show;
    EXPECT_EQ(GetMenuState(m, SC_MOVE, 0) & kGray, c.move) << c.show;
    EXPECT_EQ(GetMenuState(m, SC_SIZE, 0) & kGray, c.size) << c.show;
    EXPECT_EQ(GetMenuState(m, SC_MINIMIZE, 0) & kGray, c.minimize) << c.show;
    EXPECT_EQ(GetMenuState(m, SC_MAXIMIZE, 0) & kGray, c.maximize) << c.show;
    EXPECT_EQ(GetMenuState(m, SC_CLOSE, 0) & kGray, 0u);
    EXPECT_TRUE(Received(WM_SYSCOMMAND).size() == 1);  // only the SC_KEYMENU itself
  }

  // Reverting drops additions.
  AppendMenu(m, MF_STRING, 0x110, "Extra");
  EXPECT_EQ(GetSystemMenu(hwnd, TRUE), 0);
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(hwnd, FALSE)), 9);
}

TEST_F(FrameTest, SystemBoxShowsInvertedWhileItsMenuIsDown) {
  HWND hwnd = Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, "Box", 100, 100, 300, 200);
  auto boxPixels = [hwnd] {
    HDC dc = GetWindowDC(hwnd);
    std::pair<COLORREF, COLORREF> p{GetPixel(dc, 3, 3), GetPixel(dc, 9, 10)};  // face, bar
    ReleaseDC(hwnd, dc);
    return p;
  };
  auto closed = boxPixels();
  EXPECT_EQ(closed.first, RGB(192, 192, 192));
  EXPECT_EQ(closed.second, RGB(255, 255, 255));
  std::pair<COLORREF, COLORREF> open;
  frametest::OnNextTimer([&] {
    open = boxPixels();
    Keys({VK_ESCAPE});
  });
  SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  EXPECT_EQ(open.first, RGB(63, 63, 63));
  EXPECT_EQ(open.second, RGB(0, 0, 0));
  EXPECT_EQ(boxPixels(), closed);
}

TEST_F(FrameTest, AppendedSystemMenuItemIsChosenByKeys) {
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    bool chosen;
  } cases[] = {
      {"mnemonic", {'A'}, true},
      {"up from nothing, then enter", {VK_UP, VK_RETURN}, true},
      {"down past the separators, wrapping both ways",
       {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP,
        VK_RETURN},
       true},
      {"escape", {VK_ESCAPE}, false},
      {"grayed mnemonic does nothing, then escape", {'X', VK_ESCAPE}, false},
  };
  for (const Case& c : cases) {
    HWND hwnd =
        Make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "About", 100, 100, 300, 200);
    HMENU m = GetSystemMenu(hwnd, FALSE);
    ASSERT_TRUE(AppendMenu(m, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(m, MF_STRING, 0x0110, "&About Frame..."));
    EXPECT_EQ(GetMenuItemCount(m), 11);
    EXPECT_EQ(GetMenuState(m, 9, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    frametest::Log().clear();
    for (UINT vk : c.keys) Keys({vk});
    SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    Pump();
    auto got = Received(WM_SYSCOMMAND);
    ASSERT_EQ(got.size(), c.chosen ? 2u : 1u) << c.name;
    if (c.chosen) {
      EXPECT_EQ(got[1].wParam, 0x0110u) << c.name;
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(FrameTest, PopupMenuByMouseAndKeys) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Popup", 100, 100, 300, 200);
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "&One");
  AppendMenu(m, MF_STRING | MF_GRAYED, 2, "&Two");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING | MF_CHECKED, 3, "T&hree\tCtrl+3");

  Keys({VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});  // Two is grayed: Enter stays
  EXPECT_TRUE(TrackPopupMenu(m, TPM_LEFTALIGN, 200, 200, 0, hwnd, nullptr));
  Pump();
  ASSERT_EQ(Received(WM_COMMAND).size(), 1u);
  EXPECT_EQ(Received(WM_COMMAND)[0].wParam, 3u);
  EXPECT_EQ(Received(WM_INITMENU).size(), 1u);

  // By mouse, once the menu is up: the first item, then a click outside cancels.
  struct Case {
    int dy;  // from the menu's top, in item heights
    UINT command;
  } cases[] = {{0, 1}, {-3, 0}};
  for (const Case& c : cases) {
    frametest::Log().clear();
    frametest::OnNextTimer([&] {
      HWND popup = FindWindow("#32768", nullptr);
      ASSERT_NE(popup, 0);
      RECT r;
      GetWindowRect(popup, &r);
      EXPECT_TRUE(frametest::Snapshot(popup, "popup"));
      Click({r.left + 10, r.top + 8 + c.dy * 18});
    });
    TrackPopupMenu(m, 0, 200, 200, 0, hwnd, nullptr);
    Pump();
    auto got = Received(WM_COMMAND);
    ASSERT_EQ(got.size(), c.command ? 1u : 0u) << c.dy;
    if (c.command) {
      EXPECT_EQ(got[0].wParam, c.command);
    }
  }
  EXPECT_EQ(FindWindow("#32768", nullptr), 0);
  DestroyMenu(m);
}

TEST_F(FrameTest, SubmenusOpenAndGoBack) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Cascade", 100, 100, 300, 200);
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    UINT command;  // 0: none
  } cases[] = {
      {"right opens on the first item", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, 21},
      {"enter opens, down moves", {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN}, 22},
      {"left goes back to the parent", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 1},
      {"escape closes only the submenu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}, 0},
      {"mnemonic in the submenu", {'M', 'B'}, 22},
  };
  for (const Case& c : cases) {
    HMENU m = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 21, "&Alpha");
    AppendMenu(sub, MF_STRING, 22, "&Beta");
    AppendMenu(m, MF_STRING, 1, "&One");
    AppendMenu(m, MF_POPUP, UINT(sub), "&More");
    frametest::Log().clear();
    for (UINT vk : c.keys) Keys({vk});
    TrackPopupMenu(m, 0, 200, 200, 0, hwnd, nullptr);
    Pump();
    auto got = Received(WM_COMMAND);
    ASSERT_EQ(got.size(), c.command ? 1u : 0u) << c.name;
    if (c.command) {
      EXPECT_EQ(got[0].wParam, c.command) << c.name;
    }
    EXPECT_EQ(FindWindow("#32768", nullptr), 0) << c.name;
    DestroyMenu(m);
  }
}

TEST_F(FrameTest, SubmenuByMouse) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Cascade", 100, 100, 300, 200);
  HMENU m = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 21, "&Alpha");
  AppendMenu(sub, MF_STRING, 22, "&Beta");
  AppendMenu(m, MF_STRING, 1, "&One");
  AppendMenu(m, MF_POPUP, UINT(sub), "&More");
  // A press on "More" opens the submenu beside it; then "Beta" is clicked there.
  frametest::OnNextTimer([&] {
    RECT r;
    GetWindowRect(FindWindow("#32768", nullptr), &r);
    Click({r.left + 10, r.top + 8 + 18});
    frametest::OnNextTimer([this, r] {
      HWND popup = FindWindow("#32768", nullptr);
      RECT s;
      GetWindowRect(popup, &s);
      EXPECT_GE(s.left, r.right - 4);  // the submenu, not its parent
      EXPECT_TRUE(frametest::Snapshot(popup, "submenu"));
      Click({s.left + 10, s.top + 8 + 18});
    });
  });
  TrackPopupMenu(m, 0, 200, 200, 0, hwnd, nullptr);
  Pump();
  auto got = Received(WM_COMMAND);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, 22u);
  auto init = Received(WM_INITMENUPOPUP);
  ASSERT_EQ(init.size(), 2u);
  EXPECT_EQ(init[1].wParam, WPARAM(sub));
  EXPECT_EQ(LOWORD(init[1].lParam), 1);  // the position of "More"
  DestroyMenu(m);
}
