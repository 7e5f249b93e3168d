// The desktop driver's pieces that need no X server: property parsers, key codes, and the
// foreign window records with the hook calls a desktop event turns into.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drivers/desktop/keys.h"
#include "drivers/desktop/props.h"
#include "drivers/desktop/stack.h"
#include "user/foreign.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

namespace x11 = win16::drv::x11;
using win16::drv::DesktopEvent;
using win16::drv::DesktopEventKind;
using win16::drv::DesktopWindow;

TEST(DesktopProps, WmClassGivesItsClassPart) {
  struct Case {
    std::string bytes;
    std::string want;
  } cases[] = {
      {std::string("xterm\0XTerm\0", 12), "XTerm"},
      {std::string("xterm\0XTerm", 11), "XTerm"},  // no final NUL
      {std::string("xlogo\0", 6), "xlogo"},        // no class: the instance
      {std::string("only", 4), "only"},
      {std::string("\0\0", 2), ""},
      {std::string("a\0B\xE9\0", 5), "B\xC3\xA9"},  // Latin-1 to UTF-8
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(x11::ClassOfWmClass(c.bytes.data(), c.bytes.size()), c.want) << c.bytes;
  EXPECT_EQ(x11::ClassOfWmClass(nullptr, 0), "");
}

TEST(DesktopProps, TitlesAreCleanBoundedUtf8) {
  EXPECT_EQ(x11::CleanUtf8("caf\xC3\xA9", 5), "caf\xC3\xA9");
  EXPECT_EQ(x11::CleanUtf8("a\xFF"
                           "b\xC3",
                           4),
            "a?b?");                               // stray and cut sequences
  EXPECT_EQ(x11::CleanUtf8("\xC0\xAF", 2), "??");  // overlong
  EXPECT_EQ(x11::CleanUtf8("ab\0cd", 5), "ab");
  std::string longText(1000, 'x');
  EXPECT_EQ(x11::CleanUtf8(longText.data(), longText.size()).size(), x11::kMaxText);
  EXPECT_EQ(x11::Latin1ToUtf8(longText.data(), longText.size()).size(), x11::kMaxText);
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(x11::CleanUtf8(wide.data(), wide.size()).size(), 254u);  // never half a character
}

TEST(DesktopProps, MotifHintsAndPids) {
  const long none[] = {2, 0, 0, 0, 0};
  const long some[] = {2, 0, 1, 0, 0};
  const long noFlag[] = {0, 0, 0, 0, 0};
  EXPECT_FALSE(x11::MotifWantsDecorations(none, 5));
  EXPECT_TRUE(x11::MotifWantsDecorations(some, 5));
  EXPECT_TRUE(x11::MotifWantsDecorations(noFlag, 5));
  EXPECT_TRUE(x11::MotifWantsDecorations(none, 2));  // too short to mean anything
  EXPECT_EQ(x11::SanePid(1234), 1234);
  for (long bad : {0L, -5L, 1L << 40}) EXPECT_EQ(x11::SanePid(bad), 0) << bad;
}

TEST(DesktopKeys, KeycodesBecomeScanCodesAndVirtualKeys) {
  struct Case {
    unsigned keycode;
    unsigned scan;
    bool extended;
    UINT vk;
  } cases[] = {
      {9, 0x01, false, VK_ESCAPE},       {38, 0x1E, false, 'A'},       {10, 0x02, false, '1'},
      {65, 0x39, false, VK_SPACE},       {113, 0x4B, true, VK_LEFT},   {62, 0x36, false, VK_SHIFT},
      {105, 0x1D, true, VK_CONTROL},     {104, 0x1C, true, VK_RETURN}, {96, 0x58, false, VK_F12},
      {79, 0x47, false, VK_NUMPAD0 + 7},
  };
  for (const Case& c : cases) {
    x11::ScanCode sc = x11::ScanOfKeycode(c.keycode);
    EXPECT_EQ(sc.scan, c.scan) << c.keycode;
    EXPECT_EQ(sc.extended, c.extended) << c.keycode;
    EXPECT_EQ(win16::user::VirtualKeyOfScan(sc.scan, sc.extended), c.vk) << c.keycode;
  }
  EXPECT_EQ(x11::ScanOfKeycode(0).scan, 0u);
  EXPECT_EQ(x11::ScanOfKeycode(255).scan, 0u);
}

TEST(DesktopKeys, NumLockDecidesWhatTheKeypadsDigitsAre) {
  struct Case {
    unsigned scan;
    bool extended, numLock;
    UINT vk;
  } cases[] = {
      {0x47, false, true, VK_NUMPAD0 + 7}, {0x47, false, false, VK_HOME},
      {0x52, false, true, VK_NUMPAD0},     {0x52, false, false, VK_INSERT},
      {0x53, false, true, VK_DECIMAL},     {0x53, false, false, VK_DELETE},
      {0x4C, false, false, VK_CLEAR},      {0x4E, false, false, VK_ADD},
      {0x47, true, true, VK_HOME},  // the grey Home key is Home either way
      {0x1E, false, false, 'A'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win16::user::VirtualKeyOfKey(c.scan, c.extended, c.numLock), c.vk)
        << std::hex << c.scan << " numLock " << c.numLock;
  }
}

// The stack follows the root's structure events: a press lands on the topmost mapped window
// that holds it.
TEST(DesktopStack, APointFindsTheTopmostMappedWindow) {
  x11::Stack stack;
  using Top = x11::Stack::Top;
  stack.Reset({Top{1, 0, 0, 400, 300, 0, true}, Top{2, 100, 100, 200, 200, 1, true}});
  EXPECT_EQ(stack.At(150, 150), 2u);
  EXPECT_EQ(stack.At(301, 301), 2u);  // inside its border
  EXPECT_EQ(stack.At(50, 50), 1u);
  EXPECT_EQ(stack.At(500, 500), 0u);
  stack.Add(Top{3, 120, 120, 50, 50, 0, false});  // created on top, not yet mapped
  EXPECT_EQ(stack.At(130, 130), 2u);
  stack.Map(3, true);
  EXPECT_EQ(stack.At(130, 130), 3u);
  stack.Configure(3, 120, 120, 50, 50, 0, 0);  // restacked to the bottom
  EXPECT_EQ(stack.At(130, 130), 2u);
  stack.Configure(1, 0, 0, 400, 300, 0, 3);  // just above 3, still under 2
  EXPECT_EQ(stack.At(130, 130), 2u);
  stack.Raise(1, true);
  EXPECT_EQ(stack.At(130, 130), 1u);
  stack.Move(1, 500, 500);  // moved away
  EXPECT_EQ(stack.At(130, 130), 2u);
  stack.Map(2, false);
  EXPECT_EQ(stack.At(130, 130), 3u);
  stack.Remove(3);
  EXPECT_EQ(stack.At(130, 130), 0u);
  EXPECT_EQ(stack.Find(3), nullptr);
}

// ---- Foreign windows and their hook calls

struct Call {
  int idHook, code;
  WPARAM wParam;
  LPARAM lParam;
  bool iconicInside = false, windowInside = false;
  std::string classInside, moduleInside;
  DWORD styleInside = 0;
  HWND ownerInside = 0;
  MOUSEHOOKSTRUCT mouse{};
};
std::vector<Call> g_calls;

Call Record(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  Call c{};
  c.idHook = idHook;
  c.code = code;
  c.wParam = wParam;
  c.lParam = lParam;
  if (idHook == WH_CBT) {
    auto hwnd = HWND(wParam);
    c.windowInside = IsWindow(hwnd);
    c.iconicInside = IsIconic(hwnd);
    char buf[256] = {};
    if (GetClassName(hwnd, buf, sizeof buf)) c.classInside = buf;
    buf[0] = 0;
    if (GetModuleFileName(HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE)), buf, sizeof buf))
      c.moduleInside = buf;
    c.styleInside = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    c.ownerInside = GetWindow(hwnd, GW_OWNER);
  }
  if (idHook == WH_MOUSE) memcpy(&c.mouse, reinterpret_cast<void*>(lParam), sizeof c.mouse);
  return c;
}

LRESULT CALLBACK CbtProc(int code, WPARAM w, LPARAM l) {
  g_calls.push_back(Record(WH_CBT, code, w, l));
  return 0;
}
LRESULT CALLBACK KeyProc(int code, WPARAM w, LPARAM l) {
  g_calls.push_back(Record(WH_KEYBOARD, code, w, l));
  return 0;
}
LRESULT CALLBACK MouseProc(int code, WPARAM w, LPARAM l) {
  g_calls.push_back(Record(WH_MOUSE, code, w, l));
  return 0;
}

class ForeignTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    // Hooks of this task only: the real desktop stays out of the test.
    hooks_[0] = SetWindowsHookEx(WH_CBT, CbtProc, 0, GetCurrentTask());
    hooks_[1] = SetWindowsHookEx(WH_KEYBOARD, KeyProc, 0, GetCurrentTask());
    hooks_[2] = SetWindowsHookEx(WH_MOUSE, MouseProc, 0, GetCurrentTask());
  }
  void TearDown() override {
    Apply(DesktopEventKind::Forget, DesktopWindow{});
    for (HHOOK h : hooks_) UnhookWindowsHookEx(h);
  }
  static DesktopWindow Terminal(uint64_t id) {
    DesktopWindow w;
    w.id = id;
    w.title = "term";
    w.className = "XTerm";
    w.exePath = "/opt/tools/bin/term";
    w.x = 100, w.y = 80, w.width = 400, w.height = 300;
    return w;
  }
  static void Apply(DesktopEventKind kind, const DesktopWindow& w) {
    DesktopEvent e;
    e.kind = kind;
    e.window = w;
    win16::user::ApplyDesktopEvent(e);
  }
  static HWND Of(uint64_t id) { return win16::user::ForeignWindowOf(id); }

  HHOOK hooks_[3] = {};
};

TEST_F(ForeignTest, AnOpenedWindowIsAnApplicationWindowOfItsProgram) {
  Apply(DesktopEventKind::Present, Terminal(1));
  EXPECT_TRUE(g_calls.empty());  // already open when the driver started: not announced
  Apply(DesktopEventKind::Appeared, Terminal(2));
  ASSERT_EQ(g_calls.size(), 1u);
  const Call& c = g_calls[0];
  EXPECT_EQ(c.code, HCBT_CREATEWND);
  EXPECT_EQ(HWND(c.wParam), Of(2));
  EXPECT_EQ(c.classInside, "XTerm");
  EXPECT_EQ(c.moduleInside, "/opt/tools/bin/term");
  EXPECT_EQ(c.styleInside & (WS_CAPTION | WS_CHILD | WS_POPUP), DWORD(WS_CAPTION));
  EXPECT_EQ(c.ownerInside, 0);
  HWND hwnd = Of(2);
  EXPECT_EQ(SendMessage(hwnd, STM_GETICON, 0, 0), 0);  // no procedure: messages answer 0
  EXPECT_FALSE(DestroyWindow(hwnd));                   // another program's to destroy
  EXPECT_FALSE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_TRUE(IsWindow(hwnd));
  // One executable, one module.
  EXPECT_EQ(GetWindowWord(Of(1), GWW_HINSTANCE), GetWindowWord(Of(2), GWW_HINSTANCE));
}

TEST_F(ForeignTest, PopupsTransientsAndUndecoratedWindowsAreNotApplicationWindows) {
  DesktopWindow menu = Terminal(10);
  menu.popup = true;
  menu.caption = false;
  DesktopWindow dialog = Terminal(11);
  dialog.transientFor = 10;
  DesktopWindow orphan = Terminal(12);
  orphan.transientFor = 999;  // a leader window nobody tracks
  DesktopWindow bare = Terminal(13);
  bare.caption = false;
  DesktopWindow unknown = Terminal(14);
  unknown.exePath.clear();
  for (const auto& w : {menu, dialog, orphan, bare, unknown}) Apply(DesktopEventKind::Appeared, w);
  ASSERT_EQ(g_calls.size(), 5u);
  EXPECT_TRUE(g_calls[0].styleInside & WS_POPUP);
  EXPECT_EQ(g_calls[1].ownerInside, Of(10));
  EXPECT_NE(g_calls[2].ownerInside, 0);
  EXPECT_NE(g_calls[3].styleInside & WS_CAPTION, DWORD(WS_CAPTION));
  EXPECT_EQ(g_calls[4].moduleInside, "");  // no path rather than a wrong one
  // The stand-in owner goes with the last window it owns.
  HWND standIn = g_calls[2].ownerInside;
  EXPECT_TRUE(IsWindow(standIn));
  Apply(DesktopEventKind::Gone, orphan);
  EXPECT_FALSE(IsWindow(standIn));
}

TEST_F(ForeignTest, StateChangesCallMinMaxWithTheStateBeforeIt) {
  DesktopWindow w = Terminal(20);
  Apply(DesktopEventKind::Appeared, w);
  struct Step {
    bool iconic, zoomed;
    int cmd;  // -1: no call
    bool iconicInside;
  } steps[] = {
      {false, true, SW_MAXIMIZE, false}, {false, false, SW_RESTORE, false},
      {true, false, SW_MINIMIZE, false}, {false, false, SW_RESTORE, true},
      {false, false, -1, false},         {true, true, SW_MINIMIZE, false},
      {false, true, SW_RESTORE, true},
  };
  for (const Step& s : steps) {
    g_calls.clear();
    w.iconic = s.iconic;
    w.zoomed = s.zoomed;
    Apply(DesktopEventKind::State, w);
    if (s.cmd < 0) {
      EXPECT_TRUE(g_calls.empty());
      continue;
    }
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].code, HCBT_MINMAX);
    EXPECT_EQ(LOWORD(g_calls[0].lParam), s.cmd);
    EXPECT_EQ(g_calls[0].iconicInside, s.iconicInside);
    EXPECT_EQ(bool(IsIconic(Of(20))), s.iconic);
    EXPECT_EQ(bool(IsZoomed(Of(20))), s.zoomed);
  }
}

// A window manager taking a window over, or a title bar appearing, changes the record quietly.
TEST_F(ForeignTest, AnUpdateChangesTheRecordWithoutAHookCall) {
  DesktopWindow w = Terminal(25);
  w.caption = false;
  Apply(DesktopEventKind::Appeared, w);
  g_calls.clear();
  w.caption = true;
  w.zoomed = true;
  w.x = 300;
  Apply(DesktopEventKind::Update, w);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(DWORD(GetWindowLong(Of(25), GWL_STYLE)) & WS_CAPTION, DWORD(WS_CAPTION));
  EXPECT_TRUE(IsZoomed(Of(25)));
  w.zoomed = false;  // a later real change is measured against the updated state
  Apply(DesktopEventKind::State, w);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(LOWORD(g_calls[0].lParam), SW_RESTORE);
}

TEST_F(ForeignTest, AClosedWindowIsReadableWhileTheHookRunsThenGone) {
  Apply(DesktopEventKind::Appeared, Terminal(30));
  HWND hwnd = Of(30);
  Apply(DesktopEventKind::MoveSize, Terminal(30));
  Apply(DesktopEventKind::Gone, Terminal(30));
  Apply(DesktopEventKind::Gone, Terminal(30));   // twice: nothing more
  Apply(DesktopEventKind::State, Terminal(31));  // unknown: nothing
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[1].code, HCBT_MOVESIZE);
  EXPECT_EQ(g_calls[2].code, HCBT_DESTROYWND);
  EXPECT_TRUE(g_calls[2].windowInside);
  EXPECT_EQ(g_calls[2].classInside, "XTerm");
  EXPECT_EQ(g_calls[2].moduleInside, "/opt/tools/bin/term");
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(Of(30), 0);
}

TEST_F(ForeignTest, KeysAndButtonsCallTheirHooks) {
  Apply(DesktopEventKind::Appeared, Terminal(40));
  g_calls.clear();
  DesktopEvent key;
  key.kind = DesktopEventKind::Key;
  key.scan = 0x1E;
  win16::user::ApplyDesktopEvent(key);
  key.repeat = true;
  win16::user::ApplyDesktopEvent(key);
  key.repeat = false;
  key.up = true;
  win16::user::ApplyDesktopEvent(key);
  DesktopEvent click;
  click.kind = DesktopEventKind::Button;
  click.button = 3;
  click.px = 150, click.py = 100;
  click.top = 40;
  win16::user::ApplyDesktopEvent(click);
  click.button = 1;
  click.inClient = false;
  click.onCaption = true;
  win16::user::ApplyDesktopEvent(click);
  ASSERT_EQ(g_calls.size(), 5u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_calls[i].idHook, WH_KEYBOARD);
    EXPECT_EQ(g_calls[i].code, HC_ACTION);
    EXPECT_EQ(g_calls[i].wParam, 'A');
    EXPECT_EQ((g_calls[i].lParam >> 16) & 0xFF, 0x1E);
  }
  EXPECT_EQ(DWORD(g_calls[0].lParam) & 0xC0000000u, 0u);
  EXPECT_EQ(DWORD(g_calls[1].lParam) & 0xC0000000u, 0x40000000u);  // a repeat: already down
  EXPECT_EQ(DWORD(g_calls[2].lParam) & 0xC0000000u, 0xC0000000u);
  EXPECT_EQ(g_calls[3].wParam, WM_RBUTTONDOWN);
  EXPECT_EQ(g_calls[3].mouse.hwnd, Of(40));
  EXPECT_EQ(g_calls[3].mouse.pt.x, 150);
  EXPECT_EQ(g_calls[3].mouse.wHitTestCode, HTCLIENT);
  EXPECT_EQ(g_calls[4].wParam, WM_NCLBUTTONDOWN);
  EXPECT_EQ(g_calls[4].mouse.wHitTestCode, HTCAPTION);
}

}  // namespace
