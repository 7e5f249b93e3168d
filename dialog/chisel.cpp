// The chisel objects, made once at start-up and deleted at shutdown, and the colours every
// control of the main dialog is drawn in.
#include "dialog/chisel.h"
#include "app/globals.h"

COLORREF g_faceColor;
HBRUSH g_faceBrush;
HBRUSH g_shadowBrush;
HBRUSH g_whiteBrush;
HPEN g_shadowPen;
HPEN g_whitePen;

WORD CreateChiselObjects(void) {
  HWND desktop = GetDesktopWindow();
  HDC hdc = GetDC(desktop);
  BOOL twoColors = GetDeviceCaps(hdc, NUMCOLORS) == 2;
  ReleaseDC(desktop, hdc);

  COLORREF shadow = twoColors ? RGB(130, 130, 130) : RGB(128, 128, 128);
  g_faceColor = twoColors ? RGB(194, 194, 194) : RGB(192, 192, 192);
  g_faceBrush = CreateSolidBrush(g_faceColor);
  g_shadowBrush = CreateSolidBrush(shadow);
  g_shadowPen = CreatePen(PS_SOLID, 1, shadow);
  g_whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
  g_whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  return 1;
}

WORD DeleteChiselObjects(void) {
  if (!g_faceBrush) return 1;
  DeleteObject(g_faceBrush);
  DeleteObject(g_shadowBrush);
  DeleteObject(g_whiteBrush);
  DeleteObject(g_shadowPen);
  DeleteObject(g_whitePen);
  g_faceBrush = 0;
  return 1;
}

// Every control and the dialog itself sit on the face colour; the brush pattern is aligned
// with the dialog's client area.
HBRUSH ChiselCtlColor(HWND hDlg, HDC hdc) {
  POINT origin = {0, 0};
  SetBkColor(hdc, g_faceColor);
  SetBkMode(hdc, TRANSPARENT);
  UnrealizeObject(g_faceBrush);
  ClientToScreen(hDlg, &origin);
  SetBrushOrg(hdc, origin.x, origin.y);
  return g_faceBrush;
}
