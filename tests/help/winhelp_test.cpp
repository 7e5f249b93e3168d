// WinHelp on the headless display: the help window, its text, scrolling, and closing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "help/document.h"
#include "help/helpwindow.h"
#include "support/testenv.h"
#include "user/inject.h"
#include "win16/gdi.h"
#include "win16/user.h"
#include "win16/winhelp.h"

namespace {

std::string Title(HWND hwnd) {
  char text[128] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

std::string Shown() {
  std::string all;
  for (auto& line : win16::help::ShownLayout().lines) all += line.text + "\n";
  return all;
}

// Pixels of the client area that are not the window colour: text was drawn.
int InkPixels(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  COLORREF paper = GetSysColor(COLOR_WINDOW);
  int ink = 0;
  for (int y = 0; y < rc.bottom; y += 2)
    for (int x = 0; x < rc.right; x += 2) ink += GetPixel(dc, x, y) != paper;
  ReleaseDC(hwnd, dc);
  return ink;
}

void Snapshot(HWND hwnd, const char* name) {
  const char* dir = getenv("WIN16_TEST_SNAPSHOTS");
  if (!dir || !*dir) return;
  EXPECT_TRUE(win16::user::SaveWindowPng(hwnd, (std::string(dir) + "/" + name + ".png").c_str()));
}

class WinHelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("WIN16_SCREEN", "1024x768", 1);
  }
  void SetUp() override {
    std::string text = "# Tinko Help\n\nTinko plays a sound when something happens.\n\n## Events\n";
    for (int i = 0; i < 60; ++i)
      text += "- Event number " + std::to_string(i) + " plays its sound.\n";
    // Found without regard to case: asked for as TINKO.HLP.
    testenv::WriteFile(dir_ / "tinko.hlp", text);
  }
  void TearDown() override { WinHelp(0, nullptr, HELP_QUIT, 0); }

  testenv::TempDir dir_;
  testenv::ScopedEnv windir_{"WIN16_WINDIR", dir_.path().c_str()};
};

TEST_F(WinHelpTest, IndexOpensTheHelpWindowAndQuitClosesIt) {
  ASSERT_TRUE(WinHelp(0, "TINKO.HLP", HELP_INDEX, 0));
  HWND hwnd = FindWindow("MS_WINHELP", nullptr);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(ClassOf(hwnd), "MS_WINHELP");
  EXPECT_EQ(Title(hwnd), "TINKO - Help");
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(Shown().substr(0, 55), "Tinko Help\nTinko plays a sound when something happens.\n");
  EXPECT_GT(InkPixels(hwnd), 100);
  Snapshot(hwnd, "help-index");

  // Asking again reuses the one window.
  EXPECT_TRUE(WinHelp(0, "TINKO.HLP", HELP_CONTENTS, 0));
  EXPECT_EQ(FindWindow("MS_WINHELP", nullptr), hwnd);

  EXPECT_TRUE(WinHelp(0, "TINKO.HLP", HELP_QUIT, 0));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(FindWindow("MS_WINHELP", nullptr));
  EXPECT_TRUE(WinHelp(0, "TINKO.HLP", HELP_QUIT, 0));  // nothing open: harmless
}

TEST_F(WinHelpTest, MissingFileSaysSo) {
  ASSERT_TRUE(WinHelp(0, "NOPE.HLP", HELP_INDEX, 0));
  HWND hwnd = FindWindow("MS_WINHELP", nullptr);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(Title(hwnd), "NOPE - Help");
  EXPECT_EQ(Shown(), "Cannot find the NOPE.HLP file.\n");
  EXPECT_GT(InkPixels(hwnd), 20);
  Snapshot(hwnd, "help-missing");
}

TEST_F(WinHelpTest, ScrollsWithKeysAndScrollBarAndRewrapsOnResize) {
  ASSERT_TRUE(WinHelp(0, "TINKO.HLP", HELP_INDEX, 0));
  HWND hwnd = FindWindow("MS_WINHELP", nullptr);
  ASSERT_TRUE(hwnd);
  int lo = 0, hi = 0;
  GetScrollRange(hwnd, SB_VERT, &lo, &hi);
  ASSERT_GT(hi, 0);  // sixty items do not fit
  int before = InkPixels(hwnd);

  SendMessage(hwnd, WM_KEYDOWN, VK_NEXT, 0);
  int paged = GetScrollPos(hwnd, SB_VERT);
  EXPECT_GT(paged, 0);
  SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), paged + 1);
  SendMessage(hwnd, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), hi);
  SendMessage(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), hi);  // no further than the end
  SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(3, 0));
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 3);
  UpdateWindow(hwnd);
  Snapshot(hwnd, "help-scrolled");
  SendMessage(hwnd, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
  UpdateWindow(hwnd);
  EXPECT_EQ(InkPixels(hwnd), before);

  size_t wide = win16::help::ShownLayout().lines.size();
  MoveWindow(hwnd, 0, 0, 160, 300, TRUE);
  EXPECT_GT(win16::help::ShownLayout().lines.size(), wide);
}

TEST_F(WinHelpTest, TextStaysClearOfTheScrollBarThatAppearsForIt) {
  testenv::WriteFile(dir_ / "short.hlp", "# Short\n\nOne line.\n");
  std::string text = "# Long\n\n";
  for (int i = 0; i < 40; ++i)
    text += "Words words words words words words words words words words.\n\n";
  testenv::WriteFile(dir_ / "long.hlp", text);
  ASSERT_TRUE(WinHelp(0, "SHORT.HLP", HELP_INDEX, 0));
  HWND hwnd = FindWindow("MS_WINHELP", nullptr);
  ASSERT_TRUE(hwnd);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  ASSERT_TRUE(WinHelp(0, "LONG.HLP", HELP_INDEX, 0));
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  UpdateWindow(hwnd);
  // The margin beside the bar holds no ink: the lines were wrapped for the narrower page.
  HDC dc = GetDC(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  int ink = 0;
  for (int y = 0; y < rc.bottom; ++y)
    for (int x = rc.right - 6; x < rc.right; ++x)
      ink += GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW);
  ReleaseDC(hwnd, dc);
  EXPECT_EQ(ink, 0);
  Snapshot(hwnd, "help-long");
}

}  // namespace
