// The font driver contract: faces chosen by name, size, weight and slant, their metrics and
// their glyphs as 1-bit coverage, cached. Text is drawn crisp, as on a Windows 3.1 screen:
// embedded bitmap strikes where the face has them, monochrome hinting otherwise. The shape every
// driver follows is in drivers/driver.h.
#pragma once
#include <cstdint>
#include <vector>

namespace win16::drv {

struct FontRequest {
  const char* face = "";  // a family name; unknown names fall back to a sans face
  int height = 0;         // pixels: > 0 the cell height, < 0 the character height, 0 default
  int weight = 400;
  bool italic = false;
};

struct FontMetrics {
  int height = 0;  // ascent + descent: the cell
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  bool italic = false;
  bool fixedPitch = false;
};

// A glyph: `bits` holds width * height bytes, 1 where the glyph covers the pixel. (left, top)
// place its top-left corner relative to the pen position on the baseline (top grows upwards).
struct Glyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bits;
};

class Font;  // a realized face at one size; lives until the process ends

// Operations a driver leaves out do nothing (GDI fills them in; see Completed).
struct FontDriver {
  const char* name = nullptr;
  // Whether font files are there to load.
  bool (*bootstrap)() = nullptr;
  // The font closest to `request`; null only when no font file at all can be loaded.
  const Font* (*open)(const FontRequest& request) = nullptr;
  const FontMetrics& (*metrics)(const Font* font) = nullptr;
  // The family name of the face actually used.
  const char* (*face_name)(const Font* font) = nullptr;
  // The glyph of a Unicode code point (the default glyph when the face lacks it).
  const Glyph& (*glyph)(const Font* font, uint32_t codepoint) = nullptr;
};

// GDI's choice: the first driver whose fonts are there. Every operation is there.
const FontDriver& Fonts();
// `driver` with each operation it left out doing nothing.
FontDriver Completed(const FontDriver& driver);

extern const FontDriver kFreeTypeFonts;

}  // namespace win16::drv
