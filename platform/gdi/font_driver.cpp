// Chooses the font driver: the first of the table whose fonts are there, else the last.
#include "drivers/driver.h"
#include "drivers/font.h"

namespace win16::drv {
namespace {

const FontDriver* const kFontDrivers[] = {&kFreeTypeFonts};

FontDriver Choose() {
  for (const FontDriver* driver : kFontDrivers) {
    FontDriver d = Completed(*driver);
    if (d.bootstrap()) return d;
  }
  return Completed(*kFontDrivers[std::size(kFontDrivers) - 1]);
}

}  // namespace

FontDriver Completed(const FontDriver& driver) {
  static const FontMetrics kNoMetrics;
  static const Glyph kNoGlyph;
  FontDriver d = driver;
  FillDefault(d.bootstrap, [] { return true; });
  FillDefault(d.open, [](const FontRequest&) -> const Font* { return nullptr; });
  FillDefault(d.metrics, [](const Font*) -> const FontMetrics& { return kNoMetrics; });
  FillDefault(d.face_name, [](const Font*) { return ""; });
  FillDefault(d.glyph, [](const Font*, uint32_t) -> const Glyph& { return kNoGlyph; });
  return d;
}

const FontDriver& Fonts() {
  static const FontDriver driver = Choose();
  return driver;
}

}  // namespace win16::drv
