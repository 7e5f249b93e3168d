// Painting inside USER: update regions, the WM_PAINT search and presenting surfaces.
#pragma once
#include "user/window.h"

namespace win16::user {

// Adds `rect` (client coordinates; nullptr for the whole client area) to `w`'s update region.
void AddUpdate(Window& w, const RECT* rect, bool erase);
// Invalidates `w`, its frame and all its descendants (after a show, a size or a move).
void InvalidateTree(Window& w);
// A window of this task (matching `filter`, 0 for any) that needs WM_PAINT, or 0.
HWND NextWindowToPaint(HWND filter);
// Sends WM_PAINT to `w`; when its procedure neither painted nor validated, the update region
// is dropped (it would otherwise ask for WM_PAINT forever).
LRESULT SendPaint(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
// Presents every top-level surface drawn into since the last present (not while redraw is off).
void PresentChangedSurfaces();
// Marks the surface of `hwnd`'s top-level window as drawn into.
void MarkSurfaceDirty(HWND hwnd);

}  // namespace win16::user
