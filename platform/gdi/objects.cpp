// The object table, stock objects, pens and brushes, and deleting objects.
#include "gdi/objects.h"

#include <cstring>

namespace win16::gdi {

namespace {

// Stock object i has handle kStockBase + i: above 21, so no stock handle reads as a
// COLOR_x + 1 class background.
constexpr uint16_t kStockBase = 0x20;
constexpr uint16_t kSharedBrushBase = 0x40;
constexpr int kSharedBrushes = 64;
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

LOGFONT MakeLogFont(int height, int weight, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

void AddStock(HandleTable<Object>& t) {
  auto brush = [&](int id, Brush::Type type, COLORREF c) {
    t.AddShared(kStockBase + id, std::make_unique<Brush>(type, 0, c));
  };
  brush(WHITE_BRUSH, Brush::Solid, RGB(255, 255, 255));
  brush(LTGRAY_BRUSH, Brush::Solid, RGB(192, 192, 192));
  brush(GRAY_BRUSH, Brush::Solid, RGB(128, 128, 128));
  brush(DKGRAY_BRUSH, Brush::Solid, RGB(64, 64, 64));
  brush(BLACK_BRUSH, Brush::Solid, RGB(0, 0, 0));
  brush(NULL_BRUSH, Brush::Null, 0);
  t.AddShared(kStockBase + WHITE_PEN, std::make_unique<Pen>(PS_SOLID, 1, RGB(255, 255, 255)));
  t.AddShared(kStockBase + BLACK_PEN, std::make_unique<Pen>(PS_SOLID, 1, RGB(0, 0, 0)));
  t.AddShared(kStockBase + NULL_PEN, std::make_unique<Pen>(PS_NULL, 1, 0));
  auto font = [&](int id, const LOGFONT& lf) {
    t.AddShared(kStockBase + id, std::make_unique<Font>(lf));
  };
  font(OEM_FIXED_FONT, MakeLogFont(12, FW_NORMAL, "Terminal"));
  font(ANSI_FIXED_FONT, MakeLogFont(12, FW_NORMAL, "Courier"));
  font(ANSI_VAR_FONT, MakeLogFont(-11, FW_NORMAL, "MS Sans Serif"));  // 8 points at 96 dpi
  font(SYSTEM_FONT, MakeLogFont(16, FW_BOLD, "System"));
  font(DEVICE_DEFAULT_FONT, MakeLogFont(16, FW_BOLD, "System"));
  font(SYSTEM_FIXED_FONT, MakeLogFont(16, FW_NORMAL, "Fixedsys"));
}

bool IsStock(HGDIOBJ h) { return IsSharedHandle(h); }

}  // namespace

HandleTable<Object>& Objects() {
  static HandleTable<Object>* table = [] {
    auto* t = new HandleTable<Object>();
    AddStock(*t);
    return t;
  }();
  return *table;
}

bool IsSelected(HGDIOBJ h) {
  bool found = false;
  auto holds = [h](const DcState& s) { return s.pen == h || s.brush == h || s.font == h; };
  Objects().ForEach([&](uint16_t, const Object& o) {
    if (found || o.kind != Kind::DC) return;
    const Dc& dc = static_cast<const Dc&>(o);
    if (dc.bitmap == h || holds(dc.s)) found = true;
    for (const DcState& s : dc.saved) found = found || holds(s);
  });
  return found;
}

HBRUSH SharedSolidBrush(int index, COLORREF color) {
  if (index < 0 || index >= kSharedBrushes) return 0;
  HBRUSH h = HBRUSH(kSharedBrushBase + index);
  if (!Objects().Get(h)) Objects().AddShared(h, std::make_unique<Brush>(Brush::Solid, 0, color));
  return h;
}

}  // namespace win16::gdi

using namespace win16::gdi;

HGDIOBJ WINAPI GetStockObject(int object) {
  if (object < 0 || object >= kStockCount) return 0;
  HGDIOBJ h = HGDIOBJ(kStockBase + object);
  return Objects().Get(h) ? h : 0;
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
  if (width < 1) width = 1;
  return Objects().Add(std::make_unique<Pen>(style, width, color & 0xFFFFFF));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return Objects().Add(std::make_unique<Brush>(Brush::Solid, 0, color & 0xFFFFFF));
}

HBRUSH WINAPI CreateHatchBrush(int style, COLORREF color) {
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
  return Objects().Add(std::make_unique<Brush>(Brush::Hatch, style, color & 0xFFFFFF));
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  Object* o = Objects().Get(object);
  if (!o || o->kind == Kind::DC) return FALSE;
  // Stock objects are never freed; deleting one is harmless and reported as done.
  if (IsStock(object)) return TRUE;
  if (IsSelected(object)) return FALSE;
  Objects().Remove(object);
  return TRUE;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ object) {
  // Brushes are realized against the DC's brush origin at every use, so there is nothing to
  // reset; the call only checks its handle.
  Object* o = Objects().Get(object);
  return o && o->kind != Kind::DC;
}
