// DrawIcon: the AND mask cuts the icon's shape out of the background, then the colour image
// is XORed in, the way a Windows display driver draws an icon.
#include <vector>

#include "user/icons/icons.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace win16::user;

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon) {
  const IconImage* image = GetIconImage(icon);
  if (!hdc || !image) return FALSE;
  size_t n = image->pixels.size();
  std::vector<uint32_t> andBits(n), xorBits(n);
  for (size_t i = 0; i < n; ++i) {
    bool opaque = (image->pixels[i] >> 24) >= 0x80;
    andBits[i] = opaque ? 0 : 0x00FFFFFF;
    xorBits[i] = opaque ? image->pixels[i] & 0x00FFFFFF : 0;
  }
  int w = image->width, h = image->height;
  HDC mem = CreateCompatibleDC(hdc);
  if (!mem) return FALSE;
  HBITMAP andMap = CreateBitmap(w, h, 1, 32, andBits.data());
  HBITMAP xorMap = CreateBitmap(w, h, 1, 32, xorBits.data());
  BOOL ok = FALSE;
  if (andMap && xorMap) {
    HGDIOBJ old = SelectObject(mem, andMap);
    ok = BitBlt(hdc, x, y, w, h, mem, 0, 0, SRCAND);
    SelectObject(mem, xorMap);
    ok = BitBlt(hdc, x, y, w, h, mem, 0, 0, SRCINVERT) && ok;
    SelectObject(mem, old);
  }
  if (andMap) DeleteObject(andMap);
  if (xorMap) DeleteObject(xorMap);
  DeleteDC(mem);
  return ok;
}
