// The chiseled look: the objects and their colours, the frames' pixels, and the dialog drawn
// in them.
#include "dialog/chisel.h"
#include "app/globals.h"
#include "fixture.h"
#include "resources/tinko.h"
#include "support/testenv.h"

namespace maindlgtest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class Chisel : public MainDialogTest {
 protected:
  void Remake(const char* colors) {
    testenv::ScopedEnv env("WIN16_COLORS", colors);
    DeleteChiselObjects();
    CreateChiselObjects();
  }
  COLORREF At(HWND hwnd, int x, int y) {
    HDC hdc = GetDC(hwnd);
    COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return c;
  }
  // A control's window rectangle in the dialog's client coordinates.
  RECT InDialog(int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dlg_, id), &r);
    POINT p{r.left, r.top};
    ScreenToClient(dlg_, &p);
    OffsetRect(&r, p.x - r.left, p.y - r.top);
    return r;
  }
};

TEST_F(Chisel, ColoursFollowTheDisplaysColourCount) {
  struct {
    const char* colors;
    COLORREF face, shadow;
  } displays[] = {{nullptr, RGB(192, 192, 192), RGB(128, 128, 128)},
                  {"16", RGB(192, 192, 192), RGB(128, 128, 128)},
                  {"2", RGB(194, 194, 194), RGB(130, 130, 130)}};
  HDC screen = GetDC(0);
  HDC hdc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(0, screen);
  HGDIOBJ old = SelectObject(hdc, bitmap);
  for (const auto& d : displays) {
    SCOPED_TRACE(d.colors ? d.colors : "true colour");
    Remake(d.colors);
    EXPECT_EQ(g_faceColor, d.face);
    struct {
      HBRUSH brush;
      COLORREF color;
    } brushes[] = {{g_faceBrush, d.face}, {g_shadowBrush, d.shadow}, {g_whiteBrush, kWhite}};
    for (const auto& b : brushes) {
      RECT all{0, 0, 8, 8};
      FillRect(hdc, &all, b.brush);
      EXPECT_EQ(GetPixel(hdc, 3, 3), b.color);
    }
    RECT all{0, 0, 8, 8};
    FillRect(hdc, &all, g_faceBrush);
    for (HPEN pen : {g_shadowPen, g_whitePen})
      SelectObject(hdc, pen), MoveTo(hdc, 0, 1), LineTo(hdc, 8, 1);
    SelectObject(hdc, g_shadowPen);
    MoveTo(hdc, 0, 2);
    LineTo(hdc, 8, 2);
    EXPECT_EQ(GetPixel(hdc, 4, 1), kWhite);
    EXPECT_EQ(GetPixel(hdc, 4, 2), d.shadow);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
  }
  SelectObject(hdc, old);
  DeleteObject(bitmap);
  DeleteDC(hdc);
}

TEST_F(Chisel, ObjectsAreDeletedOnceWhateverTheCalls) {
  DeleteChiselObjects();
  EXPECT_EQ(g_faceBrush, 0);
  // Handles are reused once freed: a second deletion must not take another's object.
  HBRUSH other = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(DeleteChiselObjects(), 1);
  EXPECT_TRUE(DeleteObject(other));
  EXPECT_EQ(CreateChiselObjects(), 1);
  EXPECT_NE(g_faceBrush, 0);
}

TEST_F(Chisel, SunkenFramesAreRingsJustOutsideTheRectangle) {
  HDC screen = GetDC(0);
  HDC hdc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
  ReleaseDC(0, screen);
  HGDIOBJ old = SelectObject(hdc, bitmap);
  const COLORREF shadow = RGB(128, 128, 128), face = RGB(192, 192, 192);
  for (int thickness : {0, 1, 2}) {
    SCOPED_TRACE(thickness);
    RECT all{0, 0, 40, 40};
    FillRect(hdc, &all, g_faceBrush);
    RECT r{10, 10, 30, 20};  // as DrawControlFrame passes it: already grown by one
    Draw3DRect(hdc, &r, g_shadowPen, g_whitePen, thickness);
    EXPECT_EQ(r.left, 10);  // not changed
    for (int ring = 0; ring < 3; ++ring) {
      bool drawn = ring < thickness;
      int l = 10 - ring, t = 10 - ring, rr = 29 + ring, b = 19 + ring;
      EXPECT_EQ(GetPixel(hdc, 20, t), drawn ? shadow : face) << ring;
      EXPECT_EQ(GetPixel(hdc, l, 15), drawn ? shadow : face) << ring;
      EXPECT_EQ(GetPixel(hdc, 20, b), drawn ? kWhite : face) << ring;
      EXPECT_EQ(GetPixel(hdc, rr, 15), drawn ? kWhite : face) << ring;
      // The corners: top-right drawn by the first pen, bottom-left by the second.
      EXPECT_EQ(GetPixel(hdc, rr, t), drawn ? shadow : face) << ring;
      EXPECT_EQ(GetPixel(hdc, l, b), drawn ? kWhite : face) << ring;
    }
    EXPECT_EQ(GetPixel(hdc, 20, 15), face);  // inside stays
  }
  SelectObject(hdc, old);
  DeleteObject(bitmap);
  DeleteDC(hdc);
}

TEST_F(Chisel, TheDialogIsGreyWithAnEngravedFrameAndSunkenControls) {
  for (const char* colors : {(const char*)nullptr, "2"}) {
    SCOPED_TRACE(colors ? "two colours" : "true colour");
    Remake(colors);
    const COLORREF face = g_faceColor;
    const COLORREF shadow = colors ? RGB(130, 130, 130) : RGB(128, 128, 128);
    ASSERT_NE(Open(), 0);
    RECT client;
    GetClientRect(dlg_, &client);
    int w = client.right, h = client.bottom;
    EXPECT_EQ(At(dlg_, 3, 3), face);
    // The groove: grey outside and white inside, 7 pixels in.
    EXPECT_EQ(At(dlg_, w / 2, 6), shadow);
    EXPECT_EQ(At(dlg_, w / 2, 7), kWhite);
    EXPECT_EQ(At(dlg_, 6, h / 2), shadow);
    EXPECT_EQ(At(dlg_, 7, h / 2), kWhite);
    EXPECT_EQ(At(dlg_, w - 9, h / 2), shadow);
    EXPECT_EQ(At(dlg_, w - 8, h / 2), kWhite);
    EXPECT_EQ(At(dlg_, w / 2, h - 8), kWhite);
    for (int id : {IDC_EVENTLIST, IDC_FILELIST, IDC_ENABLE, IDC_HIDEICON}) {
      SCOPED_TRACE(id);
      RECT r = InDialog(id);
      int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
      for (int ring : {1, 2}) {
        EXPECT_EQ(At(dlg_, mx, r.top - ring), shadow);
        EXPECT_EQ(At(dlg_, r.left - ring, my), shadow);
        EXPECT_EQ(At(dlg_, mx, r.bottom - 1 + ring), kWhite);
        EXPECT_EQ(At(dlg_, r.right - 1 + ring, my), kWhite);
      }
    }
    // The lists and the labels sit on the face colour too.
    RECT list = InDialog(IDC_FILELIST);
    EXPECT_EQ(At(dlg_, list.left + 3, list.bottom - 4), face);
    RECT label = InDialog(IDC_VIEWLABEL);
    EXPECT_EQ(At(dlg_, label.right - 2, label.top + 1), face);
    // A repaint draws the frames again.
    InvalidateRect(dlg_, nullptr, TRUE);
    UpdateWindow(dlg_);
    Pump();
    EXPECT_EQ(At(dlg_, w / 2, 6), shadow);
    DestroyWindow(dlg_);
    g_hwndDlg = dlg_ = 0;
  }
}

TEST_F(Chisel, DisabledLabelsAreGrey) {
  ASSERT_NE(Open(), 0);
  HWND label = GetDlgItem(dlg_, IDC_EVENTLABEL);
  auto inks = [&] {
    std::vector<COLORREF> found;
    RECT r;
    GetClientRect(label, &r);
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x)
        if (COLORREF c = At(label, x, y); c != g_faceColor) found.push_back(c);
    return found;
  };
  auto enabled = inks();
  ASSERT_FALSE(enabled.empty());
  EXPECT_EQ(enabled.front(), RGB(0, 0, 0));
  EnableWindow(label, FALSE);
  UpdateWindow(dlg_);
  Pump();
  auto disabled = inks();
  ASSERT_FALSE(disabled.empty());
  for (COLORREF c : disabled) EXPECT_EQ(c, GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace
}  // namespace maindlgtest
