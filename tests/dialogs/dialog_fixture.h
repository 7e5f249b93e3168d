// A headless desktop with the test resources registered as a module, a top-level window to
// hold dialogs, and a message loop that passes everything through the dialog manager.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/ids.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace dlgtest {

struct Command {
  int id;
  HWND control;
  WORD code;
};

class DialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The "ALL" template as a child of `main_`, shown.
  HWND MakeAll();
  // Dispatches everything waiting, through IsDialogMessage for `dlg`.
  void Pump(HWND dlg);
  // A real key press (down and up) through the input path, then Pump.
  void Press(HWND dlg, UINT vk, UINT modifier = 0);
  // A click of the left button at a control's client point.
  void Click(HWND dlg, HWND ctl, int x, int y, bool twice = false);

 public:
  static HINSTANCE instance;
  static std::vector<Command> commands;  // WM_COMMAND seen by the dialog procedure
  // Runs for each message the dialog procedure gets; a true result is returned as handled.
  static std::function<bool(HWND, UINT, WPARAM, LPARAM)> onMessage;
  // Runs when the main window gets kMainPosted, from whatever loop is running then.
  static std::function<void()> onPosted;
  static constexpr UINT kMainPosted = WM_USER + 2;
  static BOOL CALLBACK DlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
  HWND main_ = 0;
};

// The top-level dialog windows ("#32770") that exist now.
std::vector<HWND> TopDialogs();
std::vector<int> Ids(const std::vector<Command>& commands);

}  // namespace dlgtest
