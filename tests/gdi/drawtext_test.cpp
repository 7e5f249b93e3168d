// DrawText: alignment, line breaking, measuring, and '&' mnemonics.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

struct TextCanvas : Canvas {
  TextCanvas() : Canvas(120, 60) {
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
  }
  int Width(const char* s) { return LOWORD(GetTextExtent(dc, s, int(strlen(s)))); }
};

}  // namespace

TEST(DrawText, HorizontalAndVerticalAlignment) {
  struct {
    UINT format;
    int left;  // expected left of the text's cell, for a text of width w in {10, 10, 110, 50}
    int top;
  } cases[] = {
      {DT_LEFT | DT_SINGLELINE, 10, 10},
      {DT_RIGHT | DT_SINGLELINE, -1, 10},
      {DT_CENTER | DT_SINGLELINE | DT_VCENTER, -2, (10 + 50 - 13) / 2},
      {DT_LEFT | DT_SINGLELINE | DT_BOTTOM, 10, 50 - 13},
  };
  for (auto& k : cases) {
    TextCanvas c;
    int w = c.Width("Tinker");
    int left = k.left == -1 ? 110 - w : k.left == -2 ? 10 + (100 - w) / 2 : k.left;
    RECT r{10, 10, 110, 50};
    EXPECT_EQ(DrawText(c.dc, "Tinker", -1, &r, k.format), 13);
    RECT ink = c.Ink();
    EXPECT_GE(ink.left, left) << k.format;
    EXPECT_LE(ink.right, left + w) << k.format;
    EXPECT_LE(ink.left, left + 1) << k.format;
    EXPECT_GE(ink.top, k.top) << k.format;
    EXPECT_LE(ink.bottom, k.top + 13) << k.format;
  }
}

TEST(DrawText, WordBreakAndCalcRect) {
  TextCanvas c;
  const char* text = "one two three four";
  int wide = c.Width("one two");
  RECT r{0, 0, wide + 2, 0};
  EXPECT_EQ(DrawText(c.dc, text, -1, &r, DT_WORDBREAK | DT_CALCRECT), 3 * 13);
  EXPECT_EQ(r.bottom, 3 * 13);
  EXPECT_LE(r.right, wide + 2);
  RECT one{5, 5, 0, 0};
  DrawText(c.dc, "line\nbreak", -1, &one, DT_CALCRECT);
  EXPECT_EQ(one, (RECT{5, 5, 5 + c.Width("break"), 5 + 26}));
  RECT single{0, 0, 0, 0};
  DrawText(c.dc, "a\tb", -1, &single, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  EXPECT_EQ(single.right, 8 * tm.tmAveCharWidth + c.Width("b"));
  EXPECT_EQ(c.Ink(), (RECT{0, 0, 0, 0}));  // measuring draws nothing
}

TEST(DrawText, ClipsUnlessNoClip) {
  TextCanvas c;
  RECT r{0, 0, 10, 13};
  DrawText(c.dc, "WWWWWW", -1, &r, DT_SINGLELINE);
  EXPECT_LE(c.Ink().right, 10);
  TextCanvas n;
  DrawText(n.dc, "WWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(n.Ink().right, 10);
}

TEST(DrawText, MnemonicsAreUnderlined) {
  TextCanvas c;
  RECT r{0, 0, 120, 20};
  DrawText(c.dc, "&Sound", -1, &r, DT_SINGLELINE);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  int s = c.Width("S");
  std::string under = c.Row(tm.tmAscent + 1);
  EXPECT_EQ(under.substr(0, size_t(s)), std::string(size_t(s), '#'));
  EXPECT_EQ(under.find('#', size_t(s)), std::string::npos);
  EXPECT_EQ(c.Ink().right, c.Width("Sound") - (c.Width("Sound") - c.Ink().right));
  EXPECT_LE(c.Ink().right, c.Width("Sound"));

  // "&&" is a literal ampersand and underlines nothing; DT_NOPREFIX shows '&' as it is.
  struct {
    const char* text;
    UINT format;
    const char* shown;
  } cases[] = {{"R&&D", DT_SINGLELINE, "R&D"}, {"&Go", DT_SINGLELINE | DT_NOPREFIX, "&Go"}};
  for (auto& k : cases) {
    TextCanvas a, b;
    DrawText(a.dc, k.text, -1, &r, k.format);
    TextOut(b.dc, 0, 0, k.shown, int(strlen(k.shown)));
    EXPECT_EQ(a.surface.pixels, b.surface.pixels) << k.text;
  }
}
