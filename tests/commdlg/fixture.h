// A headless desktop with the test templates registered as a module and a top-level window
// to own dialogs; input and scripts come from the test support's uiscript.
#pragma once
#include <gtest/gtest.h>

#include "data/ids.h"
#include "support/uiscript.h"
#include "win16/commdlg.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace cdtest {

using namespace uiscript;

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

  void Script(std::vector<std::function<void()>> steps) {
    uiscript::Script(main_, std::move(steps));
  }

 public:
  static HINSTANCE instance;
  HWND main_ = 0;
};

}  // namespace cdtest
