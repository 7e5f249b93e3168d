// Help text: blocks from the plain-text form, and wrapping to a width.
#include <gtest/gtest.h>

#include "help/document.h"

using namespace win16::help;

TEST(HelpDocument, HeadingsParagraphsAndItems) {
  auto blocks = ParseDocument(
      "# Title\r\n"
      "First line\n"
      "  goes on here.\n"
      "\n"
      "## Section \n"
      "- one\n"
      "- two\n"
      "   \n"
      "Last");
  std::vector<std::pair<bool, std::string>> got;
  for (auto& b : blocks) got.emplace_back(b.heading, b.text);
  EXPECT_EQ(got, (std::vector<std::pair<bool, std::string>>{
                     {true, "Title"},
                     {false, "First line goes on here."},
                     {true, "Section"},
                     {false, "- one"},
                     {false, "- two"},
                     {false, "Last"},
                 }));
  EXPECT_TRUE(ParseDocument("").empty());
}

TEST(HelpDocument, WrapsAtSpacesToTheWidth) {
  // Every character 10 pixels wide; headings 12.
  Measure measure = [](bool heading, std::string_view s) { return int(s.size()) * (heading ? 12 : 10); };
  std::vector<Block> blocks = {{true, "Head line"}, {false, "aaa bbb ccc dddddddddddd e"}};
  Layout layout = LayOut(blocks, 80, 16, 20, measure);
  std::vector<std::string> texts;
  std::vector<int> ys;
  for (auto& l : layout.lines) {
    texts.push_back(l.text);
    ys.push_back(l.y);
    EXPECT_LE(measure(l.heading, l.text), 80) << l.text;
  }
  // "Head line" is 108 px as a heading; a word longer than the width is broken.
  EXPECT_EQ(texts, (std::vector<std::string>{"Head", "line", "aaa bbb", "ccc", "dddddddd", "dddd e"}));
  EXPECT_EQ(ys, (std::vector<int>{0, 20, 48, 64, 80, 96}));
  EXPECT_EQ(layout.height, 112);
}
