// A help file: plain text in which a line starting with '#' is a heading, blank lines end
// paragraphs, and a line starting with "- ", "* " or a number and ". " ("1. ") is an item of
// its own, whose lines wrap under its text. Laid out into lines that fit a width.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::help {

struct Block {
  bool heading = false;
  std::string text;   // a paragraph's lines joined by single spaces
  size_t marker = 0;  // an item's marker ("- ", "2. ") at the start of text: its length
};

std::vector<Block> ParseDocument(std::string_view text);

struct Line {
  bool heading = false;
  std::string text;
  int x = 0;  // left, in pixels from the text's left edge: an item's later lines are indented
  int y = 0;  // top, in pixels from the document's top
};

struct Layout {
  std::vector<Line> lines;
  int height = 0;  // of the whole document
};

// Measures `text` in the body (heading false) or heading font.
using Measure = std::function<int(bool heading, std::string_view text)>;

// Wraps each block at spaces to `width` (a word wider than that is broken), with a blank gap
// between blocks. `lineHeight` and `headingHeight` are the fonts' line heights.
Layout LayOut(const std::vector<Block>& blocks, int width, int lineHeight, int headingHeight,
              const Measure& measure);

}  // namespace win16::help
