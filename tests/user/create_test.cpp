// Creating and destroying windows: the order of messages and hook calls, failures, and the
// family relations of the result.
#include "user_fixture.h"

#include "kernel/handles.h"

namespace usertest {
namespace {

using CreateTest = UserTest;

constexpr UINT kCreateHook = HookEntry(WH_CBT, HCBT_CREATEWND);
constexpr UINT kDestroyHook = HookEntry(WH_CBT, HCBT_DESTROYWND);

TEST_F(CreateTest, CreationRunsTheHookThenTheMessagesInWindowsOrder) {
  const char* seenName = nullptr;
  bool validInHook = false;
  Hook(WH_CBT, [&](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (code == HCBT_CREATEWND) {
      seenName = reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs->lpszName;
      validInHook = IsWindow(wParam);
    }
    return 0;
  });
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
  ASSERT_NE(hwnd, 0);
  EXPECT_TRUE(validInHook);
  EXPECT_STREQ(seenName, "Test");
  std::vector<UINT> expected = {kCreateHook, WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE,
                                WM_CREATE,   WM_SIZE,          WM_MOVE};
  EXPECT_EQ(Messages(hwnd), expected);
  EXPECT_EQ(log[0].wParam, hwnd);
  char text[16];
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 4);
  EXPECT_STREQ(text, "Test");
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(CreateTest, RefusalsFailTheCreation) {
  struct Case {
    const char* what;
    bool hookRefuses;
    UINT refusedMessage;
    LRESULT refusal;
  } cases[] = {
      {"CBT hook", true, 0, 0},
      {"WM_NCCREATE FALSE", false, WM_NCCREATE, FALSE},
      {"WM_CREATE -1", false, WM_CREATE, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hook(WH_CBT, [&](int code, WPARAM, LPARAM) -> LRESULT {
      return c.hookRefuses && code == HCBT_CREATEWND;
    });
    handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
      if (m != c.refusedMessage) return false;
      *r = c.refusal;
      return true;
    };
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(hwnd, 0);
    auto created = Find(kCreateHook);
    ASSERT_FALSE(created.empty());
    EXPECT_FALSE(IsWindow(created.back().wParam));
    if (c.hookRefuses) {
      EXPECT_EQ(IndexOf(WM_NCCREATE), -1);
    }
    if (c.refusedMessage == WM_CREATE) {
      EXPECT_NE(IndexOf(WM_NCDESTROY), -1);
    }
    TearDown();
  }
}

TEST_F(CreateTest, DestroyCallsTheHookOnAnIntactWindowThenDestroysParentsBeforeChildren) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, top, nullptr, 7);
  HWND owned = Make(WS_POPUP | WS_CAPTION, 20, 20, 80, 60, child);
  ASSERT_TRUE(top && child && owned);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);  // owned by the child's top-level window
  SetFocus(child);
  LONG styleInHook = 0;
  Hook(WH_CBT, [&](int code, WPARAM wParam, LPARAM) -> LRESULT {
    if (code == HCBT_DESTROYWND && wParam == top) styleInHook = GetWindowLong(top, GWL_STYLE);
    return 0;
  });
  Clear();
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_TRUE(styleInHook & WS_VISIBLE);  // not yet hidden when the hook runs
  EXPECT_EQ(log.front().message, kDestroyHook);
  EXPECT_EQ(log.front().wParam, top);
  int ownedGone = IndexOf(WM_NCDESTROY, owned);
  int topDestroy = IndexOf(WM_DESTROY, top), childDestroy = IndexOf(WM_DESTROY, child);
  int topNc = IndexOf(WM_NCDESTROY, top), childNc = IndexOf(WM_NCDESTROY, child);
  EXPECT_LT(ownedGone, topDestroy);
  EXPECT_LT(topDestroy, childDestroy);
  EXPECT_LT(childDestroy, childNc);
  EXPECT_LT(childNc, topNc);
  for (HWND h : {top, child, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_NE(GetActiveWindow(), top);
}

TEST_F(CreateTest, HookCanVetoDestruction) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  Hook(WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT { return code == HCBT_DESTROYWND; });
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_TRUE(IsWindow(top));
}

TEST_F(CreateTest, FamilyAndAttributes) {
  HWND top = Make(WS_OVERLAPPEDWINDOW);
  HWND a = Make(WS_CHILD, 0, 0, 10, 10, top, nullptr, 101);
  HWND b = Make(WS_CHILD, 0, 0, 10, 10, top, nullptr, 102);
  HWND grandchild = Make(WS_CHILD, 0, 0, 5, 5, a, nullptr, 103);
  ASSERT_TRUE(top && a && b && grandchild);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetParent(top), 0);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);  // the newest child is on top
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), 0);
  EXPECT_TRUE(IsChild(top, grandchild));
  EXPECT_FALSE(IsChild(b, grandchild));
  EXPECT_EQ(GetWindowWord(grandchild, GWW_ID), 103);
  EXPECT_EQ(GetWindowWord(grandchild, GWW_HWNDPARENT), a);
  EXPECT_TRUE(GetWindowLong(a, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetWindowLong(top, GWL_STYLE) & WS_CAPTION, WS_CAPTION);

  SetWindowText(top, "Renamed");
  char text[4];
  EXPECT_EQ(GetWindowText(top, text, sizeof text), 3);  // cut to the buffer
  EXPECT_STREQ(text, "Ren");
  EXPECT_EQ(GetWindowTextLength(top), 7);
  EXPECT_EQ(FindWindow(kClass, "Renamed"), top);
  EXPECT_EQ(FindWindow(kClass, "Other"), 0);
  char cls[32];
  EXPECT_EQ(GetClassName(a, cls, sizeof cls), int(strlen(kClass)));

  std::vector<HWND> children;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      LPARAM(&children));
  EXPECT_EQ(children, (std::vector<HWND>{b, a, grandchild}));

  EXPECT_EQ(SetParent(grandchild, b), a);
  EXPECT_EQ(GetParent(grandchild), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), 0);
  EXPECT_FALSE(UnregisterClass(kClass, 0));  // windows of the class still exist
}

TEST_F(CreateTest, ExtraBytesAndClassData) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = 6;
  wc.lpszClassName = "ExtraBytes";
  ATOM atom = RegisterClass(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // once per instance
  HWND hwnd = CreateWindow("extrabytes", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0);
  EXPECT_EQ(SetWindowLong(hwnd, 0, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(hwnd, 0), 0x12345678);
  EXPECT_EQ(SetWindowWord(hwnd, 4, 0xBEEF), 0);
  EXPECT_EQ(GetWindowWord(hwnd, 4), 0xBEEF);
  EXPECT_EQ(GetWindowWord(hwnd, 2), 0x1234);
  EXPECT_EQ(GetWindowLong(hwnd, 4), 0);  // past the end
  WNDCLASS info{};
  ASSERT_TRUE(GetClassInfo(0, "EXTRABYTES", &info));
  EXPECT_EQ(info.cbWndExtra, 6);
  EXPECT_EQ(GetWindowProc(hwnd), info.lpfnWndProc);
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass("ExtraBytes", 0));
  EXPECT_FALSE(GetClassInfo(0, "ExtraBytes", &info));
}

TEST_F(CreateTest, StaleHandlesGiveTheFailureValues) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW);
  DestroyWindow(hwnd);
  HWND never = HWND((win16::ThisSlot() << win16::kSlotShift) | 2000);
  for (HWND bad : {HWND(0), hwnd, never}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(bad));
    EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetParent(bad), 0);
    EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
    EXPECT_FALSE(SetWindowPos(bad, 0, 0, 0, 1, 1, 0));
    if (bad) {
      EXPECT_EQ(GetDC(bad), 0);  // GetDC(0) is the screen DC
    }
    if (bad) {
      EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
    }
  }
  EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(CreateWindow(kClass, "", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
}

}  // namespace
}  // namespace usertest
