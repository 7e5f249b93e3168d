// win16ctl's command-line numbers and its output lines.
#include <gtest/gtest.h>

#include "format.h"
#include "names.h"
#include "windows.h"

using win16ctl::ParseNumber;

TEST(Win16ctlNames, ParsesNumbersAndNames) {
  struct {
    const char* token;
    std::optional<int64_t> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-1", -1},
      {"0x10", 16},
      {"0XfF", 255},
      {"WM_CLOSE", WM_CLOSE},
      {"wm_close", WM_CLOSE},
      {"WM_SYSCOMMAND", WM_SYSCOMMAND},
      {"SC_RESTORE", SC_RESTORE},
      {"SW_SHOWMINNOACTIVE", 7},
      {"VK_RETURN", VK_RETURN},
      {"VK_F5", VK_F1 + 4},
      {"VK_F24", VK_F1 + 23},
      {"VK_A", 'A'},
      {"vk_7", '7'},
      {"4294967295", 4294967295ll},
      {"", std::nullopt},
      {"12x", std::nullopt},
      {"0x", std::nullopt},
      {"WM_NOSUCH", std::nullopt},
      {"VK_F25", std::nullopt},
      {"VK_F0", std::nullopt},
      {"99999999999", std::nullopt},
      {"VK_", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.token), c.value) << c.token;
}

TEST(Win16ctlFormat, LinesQuoteTextAndNameTheState) {
  using namespace win16::station;
  WindowInfo top{0x0801, 0,      kVisible | kIconic | kMaximized | kEnabled,
                 123,    "Main", "say \"hi\"\\\n"};
  EXPECT_EQ(win16ctl::TopLevelLine(top),
            "0x0801 Main \"say \\\"hi\\\"\\\\\\x0A\" 123 visible iconic maximized");
  WindowInfo hidden{0x1002, 0, kEnabled, 9, "C", ""};
  EXPECT_EQ(win16ctl::TopLevelLine(hidden), "0x1002 C \"\" 9 hidden");
  WindowInfo behindModal{0x1003, 0, kVisible, 9, "C", ""};
  EXPECT_EQ(win16ctl::TopLevelLine(behindModal), "0x1003 C \"\" 9 visible disabled");
  WindowInfo child{0x0803, 7, kVisible | kChecked | kFocused, 0, "Button", "&OK"};
  EXPECT_EQ(win16ctl::ChildLine(child), "0x0803 7 Button \"&OK\" visible disabled checked focused");
}
