// Injected input: key messages and their lParam bits, mouse messages in and out of the client
// area, double clicks, activation by click, and one hook call per press.
#include "user_fixture.h"

#include "user/inject.h"
#include "user/input.h"
#include "user/window.h"

namespace usertest {
namespace {

using InputTest = UserTest;
using win16::user::InjectKey;
using win16::user::InjectMouseButton;
using win16::user::InjectText;

constexpr UINT kKeyHook = HookEntry(WH_KEYBOARD, HC_ACTION);
constexpr UINT kKeyPeekHook = HookEntry(WH_KEYBOARD, HC_NOREMOVE);
constexpr UINT kMouseHook = HookEntry(WH_MOUSE, HC_ACTION);

std::vector<Entry> Only(const std::vector<Entry>& log, std::initializer_list<UINT> messages) {
  std::vector<Entry> out;
  for (const Entry& e : log)
    for (UINT m : messages)
      if (e.message == m) out.push_back(e);
  return out;
}

TEST_F(InputTest, KeyMessagesCarryWindowsFlags) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(hwnd);
  handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    return m == WM_SYSKEYDOWN ? (*r = 0, true) : false;  // keep Alt+key out of the menus
  };
  Hook(WH_KEYBOARD);
  InjectKey('A', true);
  InjectKey('A', true, true);
  InjectKey('A', false);
  InjectKey(VK_MENU, true);
  InjectKey('X', true);
  InjectKey('X', false);
  InjectKey(VK_MENU, false);
  InjectKey(VK_LEFT, true);
  InjectKey(VK_LEFT, false);
  Clear();
  Pump();
  const DWORD a = 0x1E << 16, x = 0x2D << 16, alt = 0x38 << 16, left = (0x4B << 16) | (1u << 24);
  const DWORD ctx = 1u << 29, prev = 1u << 30, up = 1u << 31;
  struct Expected {
    UINT message;
    WPARAM vk;
    DWORD flags;
  } expected[] = {
      {WM_KEYDOWN, 'A', 1 | a},
      {WM_KEYDOWN, 'A', 1 | a | prev},  // auto-repeat: it was down already
      {WM_KEYUP, 'A', 1 | a | prev | up},
      {WM_SYSKEYDOWN, VK_MENU, 1 | alt | ctx},
      {WM_SYSKEYDOWN, 'X', 1 | x | ctx},
      {WM_SYSKEYUP, 'X', 1 | x | ctx | prev | up},
      {WM_SYSKEYUP, VK_MENU, 1 | alt | prev | up},
      {WM_KEYDOWN, VK_LEFT, 1 | left},
      {WM_KEYUP, VK_LEFT, 1 | left | prev | up},
  };
  auto keys = Only(log, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
  auto hooks = Find(kKeyHook);
  ASSERT_EQ(keys.size(), std::size(expected));
  ASSERT_EQ(hooks.size(), std::size(expected));  // one hook call per key message
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].message, expected[i].message);
    EXPECT_EQ(keys[i].wParam, expected[i].vk);
    EXPECT_EQ(DWORD(keys[i].lParam), expected[i].flags);
    EXPECT_EQ(hooks[i].wParam, expected[i].vk);
    EXPECT_EQ(hooks[i].lParam, keys[i].lParam);
  }
}

TEST_F(InputTest, KeyboardHookSeesPeeksAsNoRemoveAndCanDiscard) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(hwnd);
  Hook(WH_KEYBOARD, [](int code, WPARAM vk, LPARAM) -> LRESULT { return vk == 'Q'; });
  Pump();
  Clear();
  InjectKey('W', true);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 'W');
  EXPECT_EQ(Messages(), (std::vector<UINT>{kKeyPeekHook, kKeyHook}));  // one HC_ACTION call
  EXPECT_EQ(GetKeyState('W') & 0x8000, 0x8000);
  InjectKey('Q', true);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));  // discarded
  InjectKey('W', false);
  Pump();
  EXPECT_EQ(GetKeyState('W') & 0x8000, 0);
}

TEST_F(InputTest, TypedTextBecomesCharacters) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(hwnd);
  InjectText("aB!");
  Clear();
  Pump();
  std::string typed;
  for (const Entry& e : Find(WM_CHAR)) typed.push_back(char(e.wParam));
  EXPECT_EQ(typed, "aB!");
}

TEST_F(InputTest, ClicksInTheClientAndOnTheCaption) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    // No move loop for a caption press here: the test only looks at the messages.
    return m == WM_NCLBUTTONDOWN || m == WM_NCLBUTTONUP ? (*r = 0, true) : false;
  };
  Hook(WH_MOUSE);
  POINT client{20, 30};
  ClientToScreen(hwnd, &client);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  POINT caption{(frame.left + frame.right) / 2, frame.top + GetSystemMetrics(SM_CYFRAME) + 5};

  InjectMouseButton(client.x, client.y, 1, true);
  InjectMouseButton(client.x, client.y, 1, false);
  InjectMouseButton(caption.x, caption.y, 1, true);
  InjectMouseButton(caption.x, caption.y, 1, false);
  Clear();
  Pump();
  auto mouse = Only(log, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP});
  ASSERT_EQ(mouse.size(), 4u);
  EXPECT_EQ(mouse[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(mouse[0].wParam, MK_LBUTTON);
  EXPECT_EQ(mouse[0].lParam, MAKELPARAM(20, 30));
  EXPECT_EQ(mouse[1].message, WM_LBUTTONUP);
  EXPECT_EQ(mouse[2].message, WM_NCLBUTTONDOWN);
  EXPECT_EQ(mouse[2].wParam, HTCAPTION);
  EXPECT_EQ(mouse[2].lParam, MAKELPARAM(caption.x, caption.y));
  EXPECT_EQ(mouse[3].message, WM_NCLBUTTONUP);

  auto hooks = Find(kMouseHook);
  ASSERT_EQ(hooks.size(), 4u);  // each press and release once
  EXPECT_EQ(hooks[0].wParam, WM_LBUTTONDOWN);
  EXPECT_EQ(hooks[2].wParam, WM_NCLBUTTONDOWN);
  // The hook's pointer is only valid during the call; what it pointed to was checked there
  // through the logged order: the hook ran before the window procedure saw the press.
  EXPECT_LT(IndexOf(kMouseHook), IndexOf(WM_LBUTTONDOWN));
}

TEST_F(InputTest, MouseHookGetsTheHitAndWindow) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  MOUSEHOOKSTRUCT seen{};
  Hook(WH_MOUSE, [&](int, WPARAM m, LPARAM l) -> LRESULT {
    if (m == WM_RBUTTONDOWN) seen = *reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
    return 0;
  });
  POINT p{5, 6};
  ClientToScreen(hwnd, &p);
  InjectMouseButton(p.x, p.y, 3, true);
  InjectMouseButton(p.x, p.y, 3, false);
  Pump();
  EXPECT_EQ(seen.hwnd, hwnd);
  EXPECT_EQ(seen.wHitTestCode, HTCLIENT);
  EXPECT_EQ(seen.pt.x, p.x);
  EXPECT_EQ(seen.pt.y, p.y);
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
  struct Case {
    const char* cls;
    int dx;
    UINT second;
  } cases[] = {
      {kDblClass, 0, WM_LBUTTONDBLCLK},
      {kDblClass, 1, WM_LBUTTONDBLCLK},
      {kDblClass, 10, WM_LBUTTONDOWN},  // too far
      {kClass, 0, WM_LBUTTONDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, 0, c.cls);
    POINT p{40, 40};
    ClientToScreen(hwnd, &p);
    for (int dx : {0, c.dx}) {
      InjectMouseButton(p.x + dx, p.y, 1, true);
      InjectMouseButton(p.x + dx, p.y, 1, false);
    }
    Clear();
    Pump();
    auto downs = Only(log, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(downs[1].message, c.second);
    TearDown();
  }
}

TEST_F(InputTest, ClickingAnInactiveWindowActivatesIt) {
  HWND back = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND front = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 200, 200);
  ASSERT_EQ(GetActiveWindow(), front);
  POINT p{10, 10};
  ClientToScreen(back, &p);
  Clear();
  InjectMouseButton(p.x, p.y, 1, true);
  InjectMouseButton(p.x, p.y, 1, false);
  Pump();
  EXPECT_EQ(GetActiveWindow(), back);
  EXPECT_EQ(GetFocus(), back);
  int mouseActivate = IndexOf(WM_MOUSEACTIVATE, back);
  ASSERT_NE(mouseActivate, -1);
  auto activates = Find(WM_ACTIVATE);
  ASSERT_FALSE(activates.empty());
  EXPECT_EQ(activates.back().hwnd, back);
  EXPECT_EQ(activates.back().wParam, WA_CLICKACTIVE);
  EXPECT_LT(mouseActivate, IndexOf(WM_LBUTTONDOWN, back));
}

// Events of the host window: what the window manager, the taskbar and the keyboard focus do.
TEST_F(InputTest, HostEventsBecomeWindowsMessages) {
  using Event = win16::drv::DisplayEvent;
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  SetFocus(hwnd);
  Pump();
  Event e;
  e.window = win16::user::FindWindowRecord(hwnd)->host;
  ASSERT_NE(e.window, 0u);
  auto send = [&](Event::Type type, bool down, int x = 0, int y = 0) {
    e.type = type;
    e.down = down;
    e.x = x;
    e.y = y;
    win16::user::HandleDisplayEvent(e);
    Pump();
  };

  send(Event::Minimized, true);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_EQ(Find(WM_SYSCOMMAND).back().wParam, SC_MINIMIZE);
  send(Event::Minimized, false);
  EXPECT_FALSE(IsIconic(hwnd));
  EXPECT_EQ(Find(WM_SYSCOMMAND).back().wParam, SC_RESTORE);

  send(Event::Moved, false, 150, 120);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 120);

  // Alt goes down, then another program takes the keyboard before it comes up.
  InjectKey(VK_MENU, true);
  Pump();
  send(Event::Activate, false);
  EXPECT_EQ(GetActiveWindow(), 0);
  send(Event::Activate, true);
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_EQ(GetFocus(), hwnd);
  Clear();
  InjectKey('K', true);
  Pump();
  EXPECT_EQ(Find(WM_KEYDOWN).size(), 1u);
  EXPECT_TRUE(Find(WM_SYSKEYDOWN).empty());
  InjectKey('K', false);

  send(Event::Close, true);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace usertest
