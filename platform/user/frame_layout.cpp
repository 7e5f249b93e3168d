#include "user/frame_layout.h"

#include <algorithm>

#include "user/frame.h"

namespace win16::user::frame {
namespace {

Border BorderOf(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return Border::Sizing;
  bool modal = (exStyle & WS_EX_DLGMODALFRAME) || (!(style & WS_CHILD) && (style & DS_MODALFRAME));
  if (modal || ((style & WS_CAPTION) == WS_DLGFRAME)) return Border::Dialog;
  if (style & WS_BORDER) return Border::Thin;
  return Border::None;
}

int Thickness(Border border) {
  switch (border) {
    case Border::Sizing: return GetSystemMetrics(SM_CXFRAME);
    case Border::Dialog: return GetSystemMetrics(SM_CXDLGFRAME);
    case Border::Thin: return GetSystemMetrics(SM_CXBORDER);
    case Border::None: return 0;
  }
  return 0;
}

}  // namespace

Layout ComputeLayout(DWORD style, DWORD exStyle, int width, int height) {
  Layout l;
  l.width = width;
  l.height = height;
  l.border = BorderOf(style, exStyle);
  int b = l.thickness = Thickness(l.border);
  RECT inner{b, b, std::max(b, width - b), std::max(b, height - b)};

  if ((style & WS_CAPTION) == WS_CAPTION) {
    // The caption height counts the outline above it; the band below the frame's own outline
    // is one row shorter, its last row the line under the caption.
    int band = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    l.captionLine = b + band - 1;
    l.caption = {inner.left, b, inner.right, l.captionLine};
    int box = GetSystemMetrics(SM_CXSIZE);
    int right = l.caption.right;
    if (style & WS_SYSMENU)
      l.sysBox = {l.caption.left, l.caption.top, l.caption.left + box, l.caption.bottom};
    if (style & WS_MAXIMIZEBOX) {
      l.maxBox = {right - box, l.caption.top, right, l.caption.bottom};
      right -= box;
    }
    if (style & WS_MINIMIZEBOX) l.minBox = {right - box, l.caption.top, right, l.caption.bottom};
    inner.top = std::min(inner.bottom, l.captionLine + 1);
  }

  // A scroll bar's outline lies on the frame's outline when there is one.
  int overlap = b > 0 ? 1 : 0;
  RECT client = inner;
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  if (style & WS_VSCROLL) client.right = std::max(client.left, client.right - cx + overlap);
  if (style & WS_HSCROLL) client.bottom = std::max(client.top, client.bottom - cy + overlap);
  if (style & WS_VSCROLL)
    l.vscroll = {client.right, inner.top - overlap, inner.right + overlap,
                 (style & WS_HSCROLL) ? client.bottom + 1 : inner.bottom + overlap};
  if (style & WS_HSCROLL)
    l.hscroll = {inner.left - overlap, client.bottom,
                 (style & WS_VSCROLL) ? client.right + 1 : inner.right + overlap,
                 inner.bottom + overlap};
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL))
    l.corner = {client.right + 1, client.bottom + 1, inner.right, inner.bottom};
  l.client = client;
  return l;
}

bool LayoutOf(HWND hwnd, Layout* layout, RECT* windowOnScreen) {
  if (!IsWindow(hwnd)) return false;
  RECT r;
  GetWindowRect(hwnd, &r);
  *layout =
      ComputeLayout(DWORD(GetWindowLong(hwnd, GWL_STYLE)), DWORD(GetWindowLong(hwnd, GWL_EXSTYLE)),
                    r.right - r.left, r.bottom - r.top);
  if (windowOnScreen) *windowOnScreen = r;
  return true;
}

void CalcClientRect(DWORD style, DWORD exStyle, const RECT& window, RECT* client) {
  Layout l = ComputeLayout(style, exStyle, window.right - window.left, window.bottom - window.top);
  *client = l.client;
  client->left += window.left;
  client->right += window.left;
  client->top += window.top;
  client->bottom += window.top;
}

}  // namespace win16::user::frame
