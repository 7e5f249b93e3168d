// A headless desktop with window classes whose procedure logs every message, and hooks that
// log into the same list, so tests can check the order of both.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "win16/gdi.h"
#include "win16/user.h"

namespace usertest {

// A hook call is logged with message = kHookBase + hook id * 16 + code.
constexpr UINT kHookBase = 0xF000;
constexpr UINT HookEntry(int idHook, int code) {
  return kHookBase + UINT(idHook) * 16 + UINT(code);
}

struct Entry {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

extern const char* const kClass;     // logging class, no class styles
extern const char* const kDblClass;  // logging class with CS_DBLCLKS

class UserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  HWND Make(DWORD style, int x = 10, int y = 10, int w = 200, int h = 150, HWND parent = 0,
            const char* cls = nullptr, UINT id = 0);
  // Installs a logging hook; `answer` decides its result for codes >= 0 (0 by default).
  void Hook(int idHook, std::function<LRESULT(int, WPARAM, LPARAM)> answer = nullptr);
  // Dispatches everything waiting (posted, input, paint), without waiting for timers.
  void Pump();
  void Clear() { log.clear(); }
  // The logged messages (and hook calls), optionally only those of one window.
  std::vector<UINT> Messages(HWND hwnd = 0) const;
  std::vector<Entry> Find(UINT message) const;
  // Position of `message` in the log, -1 when absent.
  int IndexOf(UINT message, HWND hwnd = 0) const;

 public:
  static std::vector<Entry> log;
  // When set, runs first for every message of the logging classes; returning true with
  // *result set skips DefWindowProc.
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;
};

}  // namespace usertest
