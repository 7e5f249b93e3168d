// DrawText: formatted text in a rectangle. The text is first turned into what is shown
// ('&' prefixes removed, their characters remembered for underlining), then cut into lines
// at line breaks and, with DT_WORDBREAK, at spaces; tabs are expanded while measuring.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win16/gdi.h"
#include "win16/user.h"

namespace {

struct Shown {
  std::string text;
  std::vector<size_t> underlined;  // byte positions in text
};

Shown StripPrefixes(const char* text, int count, bool noPrefix) {
  Shown s;
  for (int i = 0; i < count; ++i) {
    if (!noPrefix && text[i] == '&') {
      if (i + 1 < count && text[i + 1] == '&') {
        s.text += '&';
        ++i;
      } else if (i + 1 < count) {
        s.underlined.push_back(s.text.size());
      }
      continue;
    }
    s.text += text[i];
  }
  return s;
}

class Measurer {
 public:
  Measurer(HDC hdc, bool expandTabs) : hdc_(hdc), expandTabs_(expandTabs) {
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    tabWidth_ = std::max(1, tm.tmAveCharWidth * 8);
  }
  // Calls f(offset, from, to) for each tab-free run of [from, to), offset being its x.
  template <typename F>
  int Runs(const std::string& s, size_t from, size_t to, F&& f) const {
    int x = 0;
    size_t start = from;
    for (size_t i = from; i <= to; ++i) {
      if (i < to && !(expandTabs_ && s[i] == '\t')) continue;
      f(x, start, i);
      x += Width(s, start, i);
      if (i < to) x = (x / tabWidth_ + 1) * tabWidth_;
      start = i + 1;
    }
    return x;
  }
  int Width(const std::string& s, size_t from, size_t to) const {
    return to > from ? LOWORD(GetTextExtent(hdc_, s.data() + from, int(to - from))) : 0;
  }
  int LineWidth(const std::string& s, size_t from, size_t to) const {
    return Runs(s, from, to, [](int, size_t, size_t) {});
  }

 private:
  HDC hdc_;
  bool expandTabs_;
  int tabWidth_ = 8;
};

struct Line {
  size_t from, to;
};

// Cuts the shown text into lines, breaking at spaces when a line would pass `width`.
std::vector<Line> Lines(const std::string& s, const Measurer& m, UINT format, int width) {
  std::vector<Line> lines;
  if (format & DT_SINGLELINE) return {{0, s.size()}};
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    size_t next = end + 1;
    size_t stop = end > start && s[end - 1] == '\r' ? end - 1 : end;
    if (format & DT_WORDBREAK) {
      size_t from = start;
      while (m.LineWidth(s, from, stop) > width) {
        // The last space that keeps the line within the width; a longer word stays whole.
        size_t brk = std::string::npos;
        for (size_t i = from; i < stop; ++i)
          if (s[i] == ' ' && m.LineWidth(s, from, i) <= width) brk = i;
        if (brk == std::string::npos || brk == from) {
          brk = s.find(' ', from + 1);
          if (brk == std::string::npos || brk >= stop) break;
        }
        lines.push_back({from, brk});
        from = brk + 1;
        while (from < stop && s[from] == ' ') ++from;
      }
      lines.push_back({from, stop});
    } else {
      lines.push_back({start, stop});
    }
    if (end == s.size()) break;
    start = next;
  }
  return lines;
}

}  // namespace

int WINAPI DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
  if (!text || !rect) return 0;
  if (count < 0) count = int(std::strlen(text));
  TEXTMETRIC tm;
  if (!GetTextMetrics(hdc, &tm)) return 0;
  Shown shown = StripPrefixes(text, count, format & DT_NOPREFIX);
  Measurer measure(hdc, format & DT_EXPANDTABS);
  std::vector<Line> lines = Lines(shown.text, measure, format, rect->right - rect->left);
  int lineHeight = tm.tmHeight;
  int total = lineHeight * int(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines)
      widest = std::max(widest, measure.LineWidth(shown.text, l.from, l.to));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - lineHeight;
  }
  int saved = SaveDC(hdc);
  if (!(format & DT_NOCLIP))
    IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
  SetTextAlign(hdc, TA_LEFT | TA_TOP);
  HBRUSH underline = shown.underlined.empty() ? 0 : CreateSolidBrush(GetTextColor(hdc));
  for (const Line& l : lines) {
    int width = measure.LineWidth(shown.text, l.from, l.to);
    int x = rect->left;
    if (format & DT_RIGHT)
      x = rect->right - width;
    else if (format & DT_CENTER)
      x = rect->left + (rect->right - rect->left - width) / 2;
    measure.Runs(shown.text, l.from, l.to, [&](int dx, size_t from, size_t to) {
      if (to > from) TextOut(hdc, x + dx, y, shown.text.data() + from, int(to - from));
      for (size_t u : shown.underlined) {
        if (u < from || u >= to) continue;
        int ux = x + dx + measure.Width(shown.text, from, u);
        RECT bar{ux, y + tm.tmAscent + 1, ux + measure.Width(shown.text, u, u + 1),
                 y + tm.tmAscent + 2};
        FillRect(hdc, &bar, underline);
      }
    });
    y += lineHeight;
  }
  if (underline) DeleteObject(underline);
  RestoreDC(hdc, saved);
  return total;
}
