// A headless desktop with the test templates registered as a module, a top-level window to
// own dialogs, real input through USER's input path, and scripts that run step by step
// inside whatever modal loop is running.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/ids.h"
#include "win16/commdlg.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace cdtest {

struct Command {
  int id;
  HWND control;
  WORD code;
};

class CommDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Dispatches everything waiting, through IsDialogMessage for `dlg`.
  void Pump(HWND dlg);
  // Each step runs on a timer tick: after the input and posted messages of the step before
  // have been handled. The steps run inside modal loops (GetOpenFileName, message boxes).
  void Script(std::vector<std::function<void()>> steps);

 public:
  static HINSTANCE instance;
  HWND main_ = 0;
};

// Input as a user gives it; it is handled by the next loop that runs.
void Key(UINT vk, UINT modifier = 0);
void Type(const std::string& text);
// A click of the left button at a client point of `hwnd` (twice: a double click).
void Click(HWND hwnd, int x, int y, bool twice = false);
// A click on item `index` of a list box.
void ClickItem(HWND list, int index, bool twice = false);

std::string WindowTextOf(HWND hwnd);
std::vector<std::string> ListItems(HWND list);   // a list box's items
std::vector<std::string> ComboItems(HWND combo);
HWND TopDialog(const char* title);               // a shown top-level dialog with this title
HWND FindPopup(const char* className);           // a visible top-level window of this class
// A shown top-level dialog with a control whose text contains `fragment` (a message box).
HWND DialogWithText(const std::string& fragment);
std::string ControlTexts(HWND dlg);               // its controls' texts, one a line

}  // namespace cdtest
