// Figures for software painting into a window-sized framebuffer.
#include <benchmark/benchmark.h>

#include "gdi/surface.h"
#include "windows.h"

namespace {

struct Target {
  win16::gdi::Surface surface;
  HDC dc;
  Target(int w, int h) {
    surface.Resize(w, h);
    dc = win16::gdi::CreateSurfaceDC(&surface, {0, 0}, {0, 0, w, h}, 0);
  }
  ~Target() { win16::gdi::DeleteSurfaceDC(dc); }
};

void BM_TextOutLine(benchmark::State& state) {
  Target t(640, 40);
  SelectObject(t.dc, GetStockObject(ANSI_VAR_FONT));
  const char line[] = "C:\\WINDOWS\\CHIMES.WAV  Application window maximized";
  for (auto _ : state) TextOut(t.dc, 4, 4, line, int(sizeof line - 1));
  state.SetItemsProcessed(state.iterations() * int64_t(sizeof line - 1));
}
BENCHMARK(BM_TextOutLine);

void BM_FillWindow(benchmark::State& state) {
  Target t(640, 480);
  HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
  SelectObject(t.dc, face);
  for (auto _ : state) PatBlt(t.dc, 0, 0, 640, 480, PATCOPY);
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
  SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(face);
}
BENCHMARK(BM_FillWindow);

void BM_BitBltWindow(benchmark::State& state) {
  Target t(640, 480);
  HDC mem = CreateCompatibleDC(t.dc);
  HBITMAP bm = CreateCompatibleBitmap(t.dc, 640, 480);
  HGDIOBJ old = SelectObject(mem, bm);
  for (auto _ : state) BitBlt(t.dc, 0, 0, 640, 480, mem, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
}
BENCHMARK(BM_BitBltWindow);

// A dialog repaint: face fill, twenty labels, and frames drawn with lines.
void BM_DialogRepaint(benchmark::State& state) {
  Target t(420, 300);
  HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
  HPEN shadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  SelectObject(t.dc, GetStockObject(ANSI_VAR_FONT));
  SetBkMode(t.dc, TRANSPARENT);
  for (auto _ : state) {
    SelectObject(t.dc, face);
    PatBlt(t.dc, 0, 0, 420, 300, PATCOPY);
    for (int i = 0; i < 20; ++i) TextOut(t.dc, 12, 10 + i * 14, "Default Beep sound", 18);
    for (int i = 0; i < 8; ++i) {
      SelectObject(t.dc, i % 2 ? shadow : GetStockObject(WHITE_PEN));
      MoveTo(t.dc, 200 + i, 10 + i);
      LineTo(t.dc, 400 - i, 10 + i);
      LineTo(t.dc, 400 - i, 280 - i);
    }
  }
  SelectObject(t.dc, GetStockObject(BLACK_PEN));
  SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(face);
  DeleteObject(shadow);
}
BENCHMARK(BM_DialogRepaint);

}  // namespace

BENCHMARK_MAIN();
