// Device contexts: surface DCs for USER, memory DCs with bitmaps, object selection, SaveDC
// and RestoreDC, and the device's capabilities.
#include <algorithm>
#include <utility>

#include <cstdlib>

#include "drivers/host.h"
#include "gdi/objects.h"
#include "gdi/region.h"

namespace win16::gdi {

namespace {

// The 1x1 monochrome bitmap every new memory DC starts with, shared like a stock object.
constexpr uint16_t kDefaultBitmap = 0x1F;

HBITMAP DefaultBitmap() {
  if (!Objects().Get(kDefaultBitmap))
    Objects().AddShared(kDefaultBitmap, std::make_unique<Bitmap>(1, 1, true));
  return kDefaultBitmap;
}

RECT SurfaceBounds(const Surface& s) { return {0, 0, s.width, s.height}; }

// The colours the display reports: a device of more than 8 bits per pixel has no colour table
// and Windows reports -1; WIN16_COLORS makes it report a palette display's count instead, 2
// for a monochrome one, so that programs' looks for such displays can be seen and tested.
int DisplayColors() {
  const char* value = host::Env("WIN16_COLORS");
  int n = value ? std::atoi(value) : 0;
  return n >= 2 && n <= 256 ? n : -1;
}

void SetBitmap(Dc& dc, HBITMAP h, Bitmap& bm) {
  dc.bitmap = h;
  dc.monoBitmap = bm.mono;
  dc.surface = &bm.surface;
  dc.s.clip = {SurfaceBounds(bm.surface)};
}

}  // namespace

void InitDc(Dc& dc, RECT bounds) {
  dc.s.pen = GetStockObject(BLACK_PEN);
  dc.s.brush = GetStockObject(WHITE_BRUSH);
  dc.s.font = GetStockObject(SYSTEM_FONT);
  dc.s.clip.clear();
  if (!Empty(bounds)) dc.s.clip.push_back(bounds);
}

void Surface::Resize(int w, int h) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(size_t(width) * height, 0);
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, RECT clip, HWND owner) {
  if (!surface) return 0;
  auto dc = std::make_unique<Dc>();
  dc->surface = surface;
  dc->origin = origin;
  dc->owner = owner;
  InitDc(*dc, Intersect(clip, SurfaceBounds(*surface)));
  return Objects().Add(std::move(dc));
}

void DeleteSurfaceDC(HDC hdc) {
  Dc* dc = GetDc(hdc);
  if (dc && !dc->memory) Objects().Remove(hdc);
}

HWND SurfaceDCOwner(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc && !dc->memory ? dc->owner : 0;
}

void IntersectSurfaceClip(HDC hdc, RECT clip) {
  if (Dc* dc = GetDc(hdc)) IntersectList(dc->s.clip, clip);
}

}  // namespace win16::gdi

using namespace win16::gdi;

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc && !GetDc(hdc)) return 0;
  auto dc = std::make_unique<Dc>();
  dc->memory = true;
  InitDc(*dc, {});
  HBITMAP def = DefaultBitmap();
  SetBitmap(*dc, def, *GetBitmap(def));
  return Objects().Add(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  Objects().Remove(hdc);
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
  Dc* dc = GetDc(hdc);
  Object* o = win16::gdi::Objects().Get(object);
  if (!dc || !o) return 0;
  auto swap = [object](HGDIOBJ& slot) {
    HGDIOBJ old = slot;
    slot = object;
    return old;
  };
  switch (o->kind) {
    case Kind::Pen: return swap(dc->s.pen);
    case Kind::Brush: return swap(dc->s.brush);
    case Kind::Font: return swap(dc->s.font);
    case Kind::Bitmap: {
      // Only memory DCs take bitmaps, and a bitmap sits in one DC at a time.
      if (!dc->memory) return 0;
      if (object != dc->bitmap && !win16::IsSharedHandle(object) && IsSelected(object)) return 0;
      HBITMAP old = dc->bitmap;
      SetBitmap(*dc, object, *static_cast<Bitmap*>(o));
      return old;
    }
    case Kind::DC: return 0;
  }
  return 0;
}

int WINAPI SaveDC(HDC hdc) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->s);
  return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int saved) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  int depth = int(dc->saved.size());
  int index = saved < 0 ? depth + saved : saved - 1;  // negative: relative to the latest
  if (saved == 0 || index < 0 || index >= depth) return FALSE;
  dc->s = dc->saved[size_t(index)];
  dc->saved.resize(size_t(index));
  return TRUE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0x80000000;
  return std::exchange(dc->s.textColor, color & 0xFFFFFF);
}
COLORREF WINAPI GetTextColor(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? dc->s.textColor : 0;
}
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0x80000000;
  return std::exchange(dc->s.bkColor, color & 0xFFFFFF);
}
COLORREF WINAPI GetBkColor(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? dc->s.bkColor : 0;
}
int WINAPI SetBkMode(HDC hdc, int mode) {
  Dc* dc = GetDc(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->s.bkMode, mode);
}
int WINAPI GetBkMode(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? dc->s.bkMode : 0;
}
UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0;
  return std::exchange(dc->s.textAlign, align);
}
int WINAPI SetROP2(HDC hdc, int mode) {
  Dc* dc = GetDc(hdc);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(dc->s.rop2, mode);
}

DWORD WINAPI SetBrushOrg(HDC hdc, int x, int y) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0;
  POINT old = std::exchange(dc->s.brushOrg, POINT{x, y});
  return DWORD(MAKELONG(old.x, old.y));
}

DWORD WINAPI SetViewportOrg(HDC hdc, int x, int y) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0;
  POINT old = std::exchange(dc->s.viewport, POINT{x, y});
  return DWORD(MAKELONG(old.x, old.y));
}
DWORD WINAPI GetViewportOrg(HDC hdc) {
  Dc* dc = GetDc(hdc);
  return dc ? DWORD(MAKELONG(dc->s.viewport.x, dc->s.viewport.y)) : 0;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0;
  bool mono = dc->mono();
  switch (index) {
    case HORZRES: return dc->surface ? dc->surface->width : 0;
    case VERTRES: return dc->surface ? dc->surface->height : 0;
    case BITSPIXEL: return mono ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return mono ? 2 : DisplayColors();
    case SIZEPALETTE: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color) {
  Dc* dc = GetDc(hdc);
  if (!dc) return 0x80000000;
  color &= 0xFFFFFF;
  if (!dc->mono()) return color;
  int luma = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
  return luma >= 128 * 100 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}
