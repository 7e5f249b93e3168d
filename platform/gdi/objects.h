// GDI's object model: pens, brushes, fonts, bitmaps and device contexts share one handle
// table, as they shared GDI's heap, so any handle can be checked for its kind. Stock objects
// and system-colour brushes live at fixed handles of the shared slot.
#pragma once
#include <memory>
#include <vector>

#include "drivers/font.h"
#include "gdi/surface.h"
#include "kernel/handles.h"
#include "win16/gdi.h"

namespace win16::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, DC };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
};

struct Pen : Object {
  Pen(int s, int w, COLORREF c) : Object(Kind::Pen), style(s), width(w), color(c) {}
  int style, width;
  COLORREF color;
};

struct Brush : Object {
  enum Type { Solid, Hatch, Null };
  Brush(Type t, int h, COLORREF c) : Object(Kind::Brush), type(t), hatch(h), color(c) {}
  Type type;
  int hatch;
  COLORREF color;
};

struct Font : Object {
  explicit Font(const LOGFONT& f) : Object(Kind::Font), logfont(f) {}
  const drv::Font* Realize();  // the driver's font, made on first use
  LOGFONT logfont;
  const drv::Font* realized = nullptr;
};

struct Bitmap : Object {
  Bitmap(int w, int h, bool m) : Object(Kind::Bitmap), mono(m) { surface.Resize(w, h); }
  Surface surface;
  bool mono;  // 1 bit per pixel: pixels are 0x000000 or 0xFFFFFF
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = 0;
  POINT pos{0, 0};
  POINT viewport{0, 0};
  POINT brushOrg{0, 0};
  std::vector<RECT> clip;  // disjoint rectangles in surface coordinates
};

struct Dc : Object {
  Dc() : Object(Kind::DC) {}
  Surface* surface = nullptr;
  POINT origin{0, 0};  // where logical (0,0) sits on the surface, before the viewport
  HWND owner = 0;
  HBITMAP bitmap = 0;  // memory DCs: the selected bitmap
  bool memory = false;
  bool monoBitmap = false;  // the selected bitmap is monochrome
  DcState s;
  std::vector<DcState> saved;

  bool mono() const { return monoBitmap; }
  // Logical to surface coordinates.
  int X(int x) const { return x + origin.x + s.viewport.x; }
  int Y(int y) const { return y + origin.y + s.viewport.y; }
};

HandleTable<Object>& Objects();

template <typename T>
T* Get(uint16_t handle, Kind kind) {
  Object* o = Objects().Get(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline Dc* GetDc(HDC h) { return Get<Dc>(h, Kind::DC); }
inline Pen* GetPen(HPEN h) { return Get<Pen>(h, Kind::Pen); }
inline Brush* GetBrush(HBRUSH h) { return Get<Brush>(h, Kind::Brush); }
inline Font* GetFont(HFONT h) { return Get<Font>(h, Kind::Font); }
inline Bitmap* GetBitmap(HBITMAP h) { return Get<Bitmap>(h, Kind::Bitmap); }

// Gives a new DC the stock pen, brush and font and a clip of `bounds` (surface coordinates).
void InitDc(Dc& dc, RECT bounds);
// Whether any DC (or a state saved by SaveDC) holds the object.
bool IsSelected(HGDIOBJ object);

inline uint32_t ToPixel(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }
inline COLORREF ToColor(uint32_t p) { return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF); }

}  // namespace win16::gdi
