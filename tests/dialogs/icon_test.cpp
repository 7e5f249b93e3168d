#include "dialog_fixture.h"
#include "user/icons/icons.h"

namespace dlgtest {
namespace {

using Icons = DialogTest;
using win16::user::GetIconImage;

uint32_t At(const win16::user::IconImage& image, int x, int y) {
  return image.pixels[size_t(y * image.width + x)];
}

TEST_F(Icons, SystemIconsHaveFixedSharedHandlesAndTheirLook) {
  struct Case {
    LPCSTR id;
    uint32_t centre;  // colour below the middle of the picture
  } cases[] = {
      {IDI_APPLICATION, 0xFFFFFFFF},
      {IDI_HAND, 0xFFFF0000},
      {IDI_EXCLAMATION, 0xFFFFFF00},
      {IDI_ASTERISK, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    HICON icon = LoadIcon(0, c.id);
    ASSERT_NE(icon, 0);
    EXPECT_EQ(icon, LoadIcon(0, c.id));
    EXPECT_EQ(icon >> 11, 0) << "slot 0: the same in every process";
    const win16::user::IconImage* image = GetIconImage(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(At(*image, 0, 0) >> 24, 0u) << "corners are transparent";
    EXPECT_EQ(At(*image, 16, 22), c.centre);
    EXPECT_FALSE(DestroyIcon(icon));
  }
  EXPECT_EQ(At(*GetIconImage(LoadIcon(0, IDI_HAND)), 16, 8), 0xFFFF0000u);  // a red sign
  EXPECT_NE(LoadIcon(0, IDI_HAND), LoadIcon(0, IDI_QUESTION));
  EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32600)), 0);
  EXPECT_EQ(LoadIcon(0, "nonsense"), 0);
}

TEST_F(Icons, ResourceIconDecodesColoursAndMask) {
  HICON icon = LoadIcon(instance, MAKEINTRESOURCE(IDI_SQUARE));
  ASSERT_NE(icon, 0);
  EXPECT_EQ(LoadIcon(instance, "#150"), icon);
  EXPECT_EQ(LoadIcon(instance, "NOSUCH"), 0);
  const win16::user::IconImage* image = GetIconImage(icon);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(At(*image, 1, 1) >> 24, 0u);       // masked border
  EXPECT_EQ(At(*image, 5, 5), 0xFF0000FFu);    // blue block at the top left: rows upright
  EXPECT_EQ(At(*image, 20, 20), 0xFFFF0000u);  // red
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(GetIconImage(icon), nullptr);
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(Icons, DrawIconKeepsTheBackgroundWhereMasked) {
  HDC window = GetDC(main_);
  HDC mem = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, 40, 40);
  ReleaseDC(main_, window);
  HGDIOBJ old = SelectObject(mem, bitmap);
  RECT all{0, 0, 40, 40};
  FillRect(mem, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  ASSERT_TRUE(DrawIcon(mem, 4, 4, LoadIcon(instance, MAKEINTRESOURCE(IDI_SQUARE))));
  EXPECT_EQ(GetPixel(mem, 5, 5), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(mem, 4 + 5, 4 + 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(mem, 4 + 20, 4 + 20), RGB(255, 0, 0));
  EXPECT_FALSE(DrawIcon(mem, 0, 0, 0));
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

TEST_F(Icons, SystemCursorsMapToHostShapes) {
  using win16::drv::CursorShape;
  EXPECT_EQ(win16::user::GetCursorShape(LoadCursor(0, IDC_WAIT)), CursorShape::Wait);
  EXPECT_EQ(win16::user::GetCursorShape(LoadCursor(0, IDC_IBEAM)), CursorShape::IBeam);
  EXPECT_EQ(win16::user::GetCursorShape(LoadCursor(0, IDC_SIZENS)), CursorShape::SizeNS);
  EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
  HCURSOR wait = LoadCursor(0, IDC_WAIT);
  HCURSOR before = SetCursor(wait);
  EXPECT_EQ(SetCursor(before), wait);
  EXPECT_FALSE(DestroyCursor(wait));
}

}  // namespace
}  // namespace dlgtest
