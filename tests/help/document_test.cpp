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
      "1. First step\n"
      "2. Second step\n"
      "   wraps on.\n"
      "10. Tenth\n"
      "3.5 is no step\n"
      "\n"
      "Last");
  std::vector<std::pair<bool, std::string>> got;
  for (auto& b : blocks) got.emplace_back(b.heading, b.text);
  EXPECT_EQ(got, (std::vector<std::pair<bool, std::string>>{
                     {true, "Title"},
                     {false, "First line goes on here."},
                     {true, "Section"},
                     {false, "- one"},
                     {false, "- two"},
                     {false, "1. First step"},
                     {false, "2. Second step wraps on."},
                     {false, "10. Tenth 3.5 is no step"},
                     {false, "Last"},
                 }));
  EXPECT_TRUE(ParseDocument("").empty());
}

TEST(HelpDocument, WrapsAtSpacesToTheWidth) {
  // Every character 10 pixels wide; headings 12.
  Measure measure = [](bool heading, std::string_view s) {
    return int(s.size()) * (heading ? 12 : 10);
  };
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
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Head", "line", "aaa bbb", "ccc", "dddddddd", "dddd e"}));
  EXPECT_EQ(ys, (std::vector<int>{0, 20, 48, 64, 80, 96}));
  EXPECT_EQ(layout.height, 112);
}

TEST(HelpDocument, ItemsWrapUnderTheirText) {
  Measure measure = [](bool, std::string_view s) { return int(s.size()) * 10; };
  std::vector<Block> blocks = ParseDocument("12. aaa bbb ccc\n- dd ee\n");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].marker, 4u);
  Layout layout = LayOut(blocks, 100, 16, 20, measure);
  std::vector<std::pair<std::string, int>> lines;
  for (auto& l : layout.lines) lines.emplace_back(l.text, l.x);
  // "12. " is 40 pixels: the later lines start there and have 60 pixels.
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{
                       {"12. aaa", 0}, {"bbb", 40}, {"ccc", 40}, {"- dd ee", 0}}));
}
