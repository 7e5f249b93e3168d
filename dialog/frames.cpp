// The chiseled frames: an engraved groove 7 pixels inside the dialog's edge, and sunken
// frames just outside controls. Lines leave out their end points, as MoveTo and LineTo do.
#include "app/globals.h"
#include "dialog/chisel.h"

void DrawEtchedRect(HDC hdc, const RECT* rect) {
  RECT r = *rect;
  FrameRect(hdc, &r, g_whiteBrush);
  OffsetRect(&r, -1, -1);
  FrameRect(hdc, &r, g_shadowBrush);
}

void Draw3DRect(HDC hdc, const RECT* rect, HPEN topLeft, HPEN bottomRight, int thickness) {
  RECT r = *rect;
  r.right -= 1;  // the last column and row
  r.bottom -= 1;
  for (int i = 0; i < thickness; ++i) {
    SelectObject(hdc, topLeft);
    MoveTo(hdc, r.right, r.top);
    LineTo(hdc, r.left, r.top);
    LineTo(hdc, r.left, r.bottom);
    SelectObject(hdc, bottomRight);
    MoveTo(hdc, r.left, r.bottom);
    LineTo(hdc, r.right, r.bottom);
    LineTo(hdc, r.right, r.top);
    InflateRect(&r, 1, 1);
  }
}

void DrawDialogFrame(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  HDC hdc = GetDC(hwnd);
  InflateRect(&r, -7, -7);
  DrawEtchedRect(hdc, &r);
  ReleaseDC(hwnd, hdc);
}

void DrawControlFrame(HWND hDlg, int id, int thickness) {
  RECT r;
  POINT corner;
  GetWindowRect(GetDlgItem(hDlg, id), &r);
  corner.x = r.left;
  corner.y = r.top;
  ScreenToClient(hDlg, &corner);
  OffsetRect(&r, corner.x - r.left, corner.y - r.top);
  HDC hdc = GetDC(hDlg);
  InflateRect(&r, 1, 1);
  Draw3DRect(hdc, &r, g_shadowPen, g_whitePen, thickness);
  ReleaseDC(hDlg, hdc);
}
