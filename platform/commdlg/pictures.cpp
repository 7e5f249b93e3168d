// The pictures of the directory and drive lists, drawn by their owner, the dialog: an open
// folder for the current directory and the folders above it, a closed one for each
// sub-directory, and a disk for each drive.
#include <algorithm>

#include "commdlg/filedlg.h"

namespace win16::commdlg {
namespace {

constexpr int kWidth = 16, kHeight = 12;

// '.' is left as it is; the other letters are the colours below.
const char* const kClosedFolder[kHeight] = {
    "................", "..KKKKK.........", ".KYYYYYK........", ".KKKKKKKKKKKKK..",
    ".KYYYYYYYYYYYK..", ".KYYYYYYYYYYYK..", ".KYYYYYYYYYYYK..", ".KYYYYYYYYYYYK..",
    ".KYYYYYYYYYYYK..", ".KYYYYYYYYYYYK..", ".KKKKKKKKKKKKK..", "................",
};
const char* const kOpenPicture[kHeight] = {
    "................", "..KKKKK.........", ".KYYYYYK........", ".KYYYYYYKKKKKK..",
    ".KYYYYYYYYYYYK..", ".KYYKKKKKKKKKKKK", ".KYKWWWWWWWWWWK.", ".KYKWWWWWWWWWWK.",
    ".KKWWWWWWWWWWK..", ".KKWWWWWWWWWWK..", ".KKKKKKKKKKKKK..", "................",
};
const char* const kDrive[kHeight] = {
    "................", "................", "................", "..KKKKKKKKKKKK..",
    ".KWWWWWWWWWWWWK.", ".KGGGGGGGGGGGGK.", ".KGGGGGGGGGGLGK.", ".KGGGGGGGGGGGGK.",
    ".KDDDDDDDDDDDDK.", "..KKKKKKKKKKKK..", "................", "................",
};

COLORREF ColorOf(char c) {
  switch (c) {
    case 'K': return RGB(0, 0, 0);
    case 'Y': return RGB(255, 255, 128);
    case 'W': return RGB(255, 255, 255);
    case 'G': return RGB(192, 192, 192);
    case 'D': return RGB(128, 128, 128);
    case 'L': return RGB(0, 255, 0);
  }
  return RGB(255, 0, 255);
}

void DrawPicture(HDC hdc, const char* const* picture, int x, int y) {
  for (int row = 0; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col)
      if (char c = picture[row][col]; c != '.') SetPixel(hdc, x + col, y + row, ColorOf(c));
}

std::string ItemText(const DRAWITEMSTRUCT& dis) {
  bool combo = dis.CtlType == ODT_COMBOBOX;
  UINT lenMsg = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN,
       textMsg = combo ? CB_GETLBTEXT : LB_GETTEXT;
  int length = int(SendMessage(dis.hwndItem, lenMsg, WPARAM(dis.itemID), 0));
  if (length <= 0) return "";
  std::string text(size_t(length) + 1, '\0');
  SendMessage(dis.hwndItem, textMsg, WPARAM(dis.itemID), LPARAM(text.data()));
  text.resize(size_t(length));
  return text;
}

// The picture at `x`, then the text, highlighted behind the text alone when selected.
void DrawEntry(const DRAWITEMSTRUCT& dis, const char* const* picture, int x) {
  HDC hdc = dis.hDC;
  const RECT& r = dis.rcItem;
  // The list has set up the DC for its background colour.
  HBRUSH background = CreateSolidBrush(GetBkColor(hdc));
  FillRect(hdc, &r, background);
  DeleteObject(background);
  int height = r.bottom - r.top;
  DrawPicture(hdc, picture, x, r.top + std::max(0, (height - kHeight) / 2));
  std::string text = ItemText(dis);
  int width = text.empty() ? 0 : LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size())));
  RECT label{x + kWidth + 3, r.top, std::min<int>(r.right, x + kWidth + 3 + width + 4), r.bottom};
  bool selected = dis.itemState & ODS_SELECTED;
  if (selected) {
    HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    FillRect(hdc, &label, highlight);
    DeleteObject(highlight);
  }
  SetBkMode(hdc, TRANSPARENT);
  bool enabled = !(dis.itemState & ODS_DISABLED);
  SetTextColor(hdc, GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                : selected ? COLOR_HIGHLIGHTTEXT
                                           : COLOR_WINDOWTEXT));
  RECT textRect = label;
  textRect.left += 2;
  DrawText(hdc, text.c_str(), int(text.size()), &textRect,
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (selected && (dis.itemState & ODS_FOCUS)) DrawFocusRect(hdc, &label);
}

}  // namespace

int PictureHeight() { return kHeight + 2; }

void DrawDirectoryItem(const DRAWITEMSTRUCT& dis) {
  if (dis.itemID == UINT(-1)) return;
  DWORD data = dis.itemData;
  int level = int(data & 0xFFFF);
  // Each level sits a half picture further in.
  int x = dis.rcItem.left + 2 + level * (kWidth / 2);
  DrawEntry(dis, (data & kOpenFolder) ? kOpenPicture : kClosedFolder, x);
}

void DrawDriveItem(const DRAWITEMSTRUCT& dis) {
  if (dis.itemID == UINT(-1)) return;
  DrawEntry(dis, kDrive, dis.rcItem.left + 2);
}

}  // namespace win16::commdlg
