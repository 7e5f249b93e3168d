// The hook relay's request: a call crosses as numbers, and what a pointer lParam points at
// crosses as a copy the receiving chain can read; a damaged request runs nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "user/hookrelay.h"
#include "win16/user.h"

namespace {

using win16::user::EncodeHookCall;
using win16::user::RunHookCall;

struct Received {
  int idHook = 0, code = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  MOUSEHOOKSTRUCT mouse{};
  RECT rect{};
  CREATESTRUCT cs{};
  std::string name, className;
  HWND insertAfter = 0;
} g_got;

LRESULT Chain(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  g_got = Received{};
  g_got.idHook = idHook;
  g_got.code = code;
  g_got.wParam = wParam;
  g_got.lParam = lParam;
  if (idHook == WH_MOUSE) g_got.mouse = *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
  if (idHook == WH_CBT && code == HCBT_MOVESIZE) g_got.rect = *reinterpret_cast<RECT*>(lParam);
  if (idHook == WH_CBT && code == HCBT_CREATEWND) {
    auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
    g_got.cs = *cbt->lpcs;
    g_got.name = cbt->lpcs->lpszName;
    if (uintptr_t(cbt->lpcs->lpszClass) >> 16) g_got.className = cbt->lpcs->lpszClass;
    g_got.insertAfter = cbt->hwndInsertAfter;
  }
  return 77;
}

TEST(HookRelay, NumbersCrossAsTheyAre) {
  LRESULT result = 0;
  ASSERT_TRUE(RunHookCall(EncodeHookCall(WH_KEYBOARD, HC_NOREMOVE, 'Q', LPARAM(LONG(0xC0100001u))),
                          Chain, &result));
  EXPECT_EQ(result, 77);
  EXPECT_EQ(g_got.idHook, WH_KEYBOARD);
  EXPECT_EQ(g_got.code, HC_NOREMOVE);
  EXPECT_EQ(g_got.wParam, 'Q');
  EXPECT_EQ(g_got.lParam, LPARAM(LONG(0xC0100001u)));
  // A negative code and a CBT call without a pointer.
  ASSERT_TRUE(
      RunHookCall(EncodeHookCall(WH_CBT, -1, 0x0801, MAKELPARAM(SW_RESTORE, 0)), Chain, &result));
  EXPECT_EQ(g_got.code, -1);
  EXPECT_EQ(g_got.lParam, MAKELPARAM(SW_RESTORE, 0));
}

TEST(HookRelay, PointedDataCrossesAsACopy) {
  LRESULT result;
  MOUSEHOOKSTRUCT mouse{{12, -3}, 0x0902, HTCLIENT, 5};
  ASSERT_TRUE(RunHookCall(EncodeHookCall(WH_MOUSE, HC_ACTION, WM_LBUTTONDOWN, LPARAM(&mouse)),
                          Chain, &result));
  EXPECT_NE(g_got.lParam, LPARAM(&mouse));
  EXPECT_EQ(memcmp(&g_got.mouse, &mouse, sizeof mouse), 0);

  RECT rect{1, 2, 300, 400};
  ASSERT_TRUE(
      RunHookCall(EncodeHookCall(WH_CBT, HCBT_MOVESIZE, 0x0902, LPARAM(&rect)), Chain, &result));
  EXPECT_EQ(memcmp(&g_got.rect, &rect, sizeof rect), 0);

  CREATESTRUCT cs{reinterpret_cast<void*>(0x1234), 0x0105,  0,           0x0903, 20, 30, 40, 50,
                  LONG(WS_OVERLAPPEDWINDOW),       "Title", "EditClass", 0};
  CBT_CREATEWND cbt{&cs, 0x0904};
  ASSERT_TRUE(
      RunHookCall(EncodeHookCall(WH_CBT, HCBT_CREATEWND, 0x0905, LPARAM(&cbt)), Chain, &result));
  EXPECT_EQ(g_got.cs.lpCreateParams, nullptr) << "a pointer into the creator must not cross";
  EXPECT_EQ(g_got.cs.hInstance, 0x0105);
  EXPECT_EQ(g_got.cs.hwndParent, 0x0903);
  EXPECT_EQ(g_got.cs.cx, 30);
  EXPECT_EQ(g_got.cs.x, 50);
  EXPECT_EQ(g_got.cs.style, LONG(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(g_got.name, "Title");
  EXPECT_EQ(g_got.className, "EditClass");
  EXPECT_EQ(g_got.insertAfter, 0x0904);

  cs.lpszClass = MAKEINTRESOURCE(0xC012);  // a class atom
  cs.lpszName = nullptr;
  ASSERT_TRUE(
      RunHookCall(EncodeHookCall(WH_CBT, HCBT_CREATEWND, 0x0905, LPARAM(&cbt)), Chain, &result));
  EXPECT_EQ(uintptr_t(g_got.cs.lpszClass), 0xC012u);
  EXPECT_EQ(g_got.name, "");
}

TEST(HookRelay, DamagedRequestsRunNothing) {
  MOUSEHOOKSTRUCT mouse{};
  std::string good = EncodeHookCall(WH_MOUSE, HC_ACTION, WM_LBUTTONDOWN, LPARAM(&mouse));
  std::string badType = EncodeHookCall(WH_MOUSE, 0, 0, 0);
  int32_t type = 99;
  memcpy(badType.data(), &type, sizeof type);
  std::string badKind = EncodeHookCall(WH_KEYBOARD, 0, 0, 0);
  badKind.back() = 9;
  LRESULT result = 0;
  g_got = Received{};
  for (const std::string& payload :
       {good.substr(0, good.size() - 1), good.substr(0, 5), std::string(), badType, badKind}) {
    EXPECT_FALSE(RunHookCall(payload, Chain, &result));
  }
  EXPECT_EQ(g_got.idHook, 0) << "the chain ran";
}

}  // namespace
