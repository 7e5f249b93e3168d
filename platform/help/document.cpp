#include "help/document.h"

namespace win16::help {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The length of the item marker that starts `s`, or 0.
size_t ItemMarker(std::string_view s) {
  if (s.size() > 1 && (s[0] == '-' || s[0] == '*') && s[1] == ' ') return 2;
  size_t digits = 0;
  while (digits < s.size() && digits < 3 && s[digits] >= '0' && s[digits] <= '9') ++digits;
  if (digits > 0 && s.size() > digits + 1 && s[digits] == '.' && s[digits + 1] == ' ')
    return digits + 2;
  return 0;
}

// The longest prefix of `text` that fits `width`, ending at a space when there is one; at least
// one character so that layout always moves on.
size_t FitPrefix(std::string_view text, int width, bool heading, const Measure& measure) {
  if (measure(heading, text) <= width) return text.size();
  size_t lo = 1, hi = text.size();  // lo fits (by decree), hi does not
  while (hi - lo > 1) {
    size_t mid = (lo + hi) / 2;
    if (measure(heading, text.substr(0, mid)) <= width)
      lo = mid;
    else
      hi = mid;
  }
  size_t space = text.substr(0, lo + 1).rfind(' ');
  return space != std::string_view::npos && space > 0 ? space : lo;
}

}  // namespace

std::vector<Block> ParseDocument(std::string_view text) {
  std::vector<Block> blocks;
  bool open = false;  // the last block is a paragraph that may continue
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    std::string_view line = Trim(raw);
    if (line.empty()) {
      open = false;
    } else if (line[0] == '#') {
      while (!line.empty() && line[0] == '#') line.remove_prefix(1);
      blocks.push_back({true, std::string(Trim(line))});
      open = false;
    } else if (open && !ItemMarker(line)) {
      blocks.back().text += ' ';
      blocks.back().text += line;
    } else {
      blocks.push_back({false, std::string(line), ItemMarker(line)});
      open = true;
    }
  }
  return blocks;
}

Layout LayOut(const std::vector<Block>& blocks, int width, int lineHeight, int headingHeight,
              const Measure& measure) {
  Layout layout;
  int y = 0;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    if (b > 0) y += lineHeight / 2;
    int height = block.heading ? headingHeight : lineHeight;
    // An item's lines after the first start where its text does, under the marker's end.
    std::string_view marker = std::string_view(block.text).substr(0, block.marker);
    int indent = block.marker ? measure(false, marker) : 0;
    if (indent > width / 2) indent = 0;
    std::string_view rest = block.text;
    int x = 0;
    do {
      size_t n = FitPrefix(rest, width - x, block.heading, measure);
      std::string_view piece = Trim(rest.substr(0, n));
      layout.lines.push_back({block.heading, std::string(piece), x, y});
      y += height;
      x = indent;
      rest = Trim(rest.substr(n));
    } while (!rest.empty());
  }
  layout.height = y;
  return layout;
}

}  // namespace win16::help
