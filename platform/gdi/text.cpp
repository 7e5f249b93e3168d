// Fonts and text output. Text is 8-bit: valid UTF-8 sequences are decoded (file names are
// UTF-8 on this system), any other byte is read as Windows' ANSI code page.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/raster.h"
#include "gdi/region.h"
#include "kernel/trace.h"

namespace win16::gdi {

namespace {

// The characters of a string, with the index of the first byte of each.
struct Char {
  uint32_t cp;
  int byte;
  int bytes;
};

uint32_t Ansi(uint8_t b) {
  static const uint16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  return b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : b;
}

std::vector<Char> Decode(const char* text, int count) {
  std::vector<Char> out;
  auto* s = reinterpret_cast<const uint8_t*>(text);
  for (int i = 0; i < count;) {
    uint8_t b = s[i];
    int len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
    if (b >= 0xF5) len = 1;
    uint32_t cp = len == 1 ? b : b & (0x7F >> len);
    bool ok = i + len <= count;
    for (int k = 1; ok && k < len; ++k) {
      ok = (s[i + k] & 0xC0) == 0x80;
      cp = cp << 6 | (s[i + k] & 0x3F);
    }
    if (len > 1 && ok) {
      out.push_back({cp, i, len});
      i += len;
    } else {
      out.push_back({Ansi(b), i, 1});
      ++i;
    }
  }
  return out;
}

const drv::Font* DcFont(const Dc& dc) {
  Font* f = GetFont(dc.s.font);
  if (!f) f = GetFont(GetStockObject(SYSTEM_FONT));
  return f ? f->Realize() : nullptr;
}

const LOGFONT* DcLogFont(const Dc& dc) {
  Font* f = GetFont(dc.s.font);
  return f ? &f->logfont : nullptr;
}

int Advance(const drv::Font* font, const std::vector<Char>& chars, size_t i, const int* dx) {
  if (!dx) return drv::Fonts().glyph(font, chars[i].cp).advance;
  int sum = 0;
  for (int k = 0; k < chars[i].bytes; ++k) sum += dx[chars[i].byte + k];
  return sum;
}

int Width(const drv::Font* font, const std::vector<Char>& chars, const int* dx) {
  int w = 0;
  for (size_t i = 0; i < chars.size(); ++i) w += Advance(font, chars, i, dx);
  return w;
}

void DrawGlyph(Dc& dc, const drv::Glyph& g, int penX, int baseline, uint32_t pixel) {
  for (int y = 0; y < g.height; ++y) {
    int sy = baseline - g.top + y;
    int x0 = penX + g.left;
    ForVisible(dc, sy, x0, x0 + g.width, [&](int a, int b) {
      uint32_t* row = dc.surface->pixels.data() + size_t(sy) * dc.surface->width;
      const uint8_t* bits = g.bits.data() + size_t(y) * g.width;
      for (int x = a; x < b; ++x)
        if (bits[x - x0]) row[x] = pixel;
    });
  }
}

void SolidFill(Dc& dc, const RECT& r, COLORREF color) {
  Brush brush(Brush::Solid, 0, color);
  FillBrushRect(dc, r, brush, R2_COPYPEN);
}

BOOL Output(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int count,
            const int* dx) {
  Dc* dc = GetDc(hdc);
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  const drv::Font* font = DcFont(*dc);
  if (!font) return FALSE;
  const drv::FontMetrics& m = drv::Fonts().metrics(font);
  std::vector<Char> chars = Decode(text, count);
  int width = Width(font, chars, dx);
  RectList savedClip = dc->s.clip;
  RECT box{};
  if (rect) box = {dc->X(rect->left), dc->Y(rect->top), dc->X(rect->right), dc->Y(rect->bottom)};
  if (rect && (options & ETO_OPAQUE)) SolidFill(*dc, box, dc->s.bkColor);
  if (rect && (options & ETO_CLIPPED)) IntersectList(dc->s.clip, box);

  UINT align = dc->s.textAlign;
  int left = dc->X(x);
  if ((align & TA_CENTER) == TA_CENTER)
    left -= width / 2;
  else if (align & TA_RIGHT)
    left -= width;
  int top = dc->Y(y);
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= m.ascent;
  else if (align & TA_BOTTOM)
    top -= m.height;
  if (dc->s.bkMode == OPAQUE)
    SolidFill(*dc, {left, top, left + width, top + m.height}, dc->s.bkColor);

  int baseline = top + m.ascent;
  uint32_t pixel = StoreValue(*dc, ToPixel(dc->s.textColor));
  int pen = left;
  for (size_t i = 0; i < chars.size(); ++i) {
    DrawGlyph(*dc, drv::Fonts().glyph(font, chars[i].cp), pen, baseline, pixel);
    pen += Advance(font, chars, i, dx);
  }
  const LOGFONT* lf = DcLogFont(*dc);
  int lineHeight = std::max(1, m.height / 12);
  if (lf && lf->lfUnderline)
    SolidFill(*dc, {left, baseline + 1, pen, baseline + 1 + lineHeight}, dc->s.textColor);
  if (lf && lf->lfStrikeOut) {
    int sy = baseline - m.ascent / 3;
    SolidFill(*dc, {left, sy, pen, sy + lineHeight}, dc->s.textColor);
  }
  dc->s.clip = std::move(savedClip);
  return TRUE;
}

}  // namespace

const drv::Font* Font::Realize() {
  if (!realized) {
    drv::FontRequest r;
    r.face = logfont.lfFaceName;
    r.height = logfont.lfHeight;
    r.weight = logfont.lfWeight == 0 ? FW_NORMAL : logfont.lfWeight;
    r.italic = logfont.lfItalic != 0;
    realized = drv::Fonts().open(r);
    if (realized)
      WIN16_TRACE(Driver, "font \"%s\" %d %d -> \"%s\" %d px", r.face, r.height, r.weight,
                  drv::Fonts().face_name(realized), drv::Fonts().metrics(realized).height);
  }
  return realized;
}

}  // namespace win16::gdi

using namespace win16::gdi;
namespace drv = win16::drv;

HFONT WINAPI CreateFontIndirect(const LOGFONT* font) {
  if (!font) return 0;
  LOGFONT lf = *font;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return Objects().Add(std::make_unique<Font>(lf));
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                        BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                        LPCSTR face) {
  LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
             strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  Dc* dc = GetDc(hdc);
  if (!dc || !tm) return FALSE;
  const drv::Font* font = DcFont(*dc);
  if (!font) return FALSE;
  const drv::FontMetrics& m = drv::Fonts().metrics(font);
  const LOGFONT* lf = DcLogFont(*dc);
  *tm = TEXTMETRIC{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = m.weight;
  tm->tmItalic = m.italic;
  tm->tmUnderlined = lf && lf->lfUnderline;
  tm->tmStruckOut = lf && lf->lfStrikeOut;
  tm->tmFirstChar = 32;
  tm->tmLastChar = 255;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  // Bit 0 set means a variable pitch; 0x20 is the Swiss (sans serif) family.
  tm->tmPitchAndFamily = BYTE((m.fixedPitch ? 0x30 : 0x20) | (m.fixedPitch ? 0 : 1));
  tm->tmCharSet = 0;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  return TRUE;
}

DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count) {
  Dc* dc = GetDc(hdc);
  if (!dc || count < 0 || (count > 0 && !text)) return 0;
  const drv::Font* font = DcFont(*dc);
  if (!font) return 0;
  int width = Width(font, Decode(text, count), nullptr);
  return DWORD(MAKELONG(width, drv::Fonts().metrics(font).height));
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  return Output(hdc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                       UINT count, const int* dx) {
  return Output(hdc, x, y, options, rect, text, int(count), dx);
}

int WINAPI GetTextFace(HDC hdc, int size, LPSTR face) {
  Dc* dc = GetDc(hdc);
  if (!dc || !face || size <= 0) return 0;
  const drv::Font* font = DcFont(*dc);
  if (!font) return 0;
  const char* name = drv::Fonts().face_name(font);
  int n = std::min(int(std::strlen(name)), size - 1);
  std::memcpy(face, name, size_t(n));
  face[n] = 0;
  return n;
}
