// Dialog templates in the resource format the resource compiler writes: a DLGTEMPLATE (or
// DLGTEMPLATEEX) header, then DWORD-aligned item templates. Strings are UTF-16; the platform
// keeps text as UTF-8.
#include <cstring>

#include "user/dialog/dialog.h"

namespace win16::user::dialog {
namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  uint16_t Word() {
    if (pos_ + 2 > size_) return Fail();
    uint16_t v = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint32_t Dword() {
    uint32_t lo = Word();
    return lo | uint32_t(Word()) << 16;
  }
  int Short() { return int16_t(Word()); }
  uint8_t Byte() {
    if (pos_ + 1 > size_) return Fail();
    return data_[pos_++];
  }
  void AlignDword() { pos_ = (pos_ + 3) & ~size_t(3); }
  // A string, or an ordinal written as "#n" (class ordinals are handled by the caller).
  std::string SzOrOrd(int* ordinal = nullptr) {
    if (ordinal) *ordinal = -1;
    if (pos_ + 2 > size_) return Fail(), "";
    if (data_[pos_] == 0xFF && data_[pos_ + 1] == 0xFF) {
      pos_ += 2;
      int id = Word();
      if (ordinal) *ordinal = id;
      return "#" + std::to_string(id);
    }
    return Sz();
  }
  std::string Sz() {
    std::string out;
    for (;;) {
      uint32_t c = Word();
      if (!ok_ || c == 0) break;
      if (c >= 0xD800 && c < 0xDC00) {
        uint32_t low = Word();
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      }
      AppendUtf8(c, &out);
    }
    return out;
  }
  std::vector<uint8_t> Bytes(size_t n) {
    if (pos_ + n > size_) return Fail(), std::vector<uint8_t>{};
    std::vector<uint8_t> v(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return v;
  }

 private:
  static void AppendUtf8(uint32_t c, std::string* out) {
    if (c < 0x80) {
      *out += char(c);
    } else if (c < 0x800) {
      *out += char(0xC0 | c >> 6);
      *out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out += char(0xE0 | c >> 12);
      *out += char(0x80 | (c >> 6 & 0x3F));
      *out += char(0x80 | (c & 0x3F));
    } else {
      *out += char(0xF0 | c >> 18);
      *out += char(0x80 | (c >> 12 & 0x3F));
      *out += char(0x80 | (c >> 6 & 0x3F));
      *out += char(0x80 | (c & 0x3F));
    }
  }
  uint8_t Fail() {
    ok_ = false;
    pos_ = size_;
    return 0;
  }
  const uint8_t* data_;
  size_t size_, pos_ = 0;
  bool ok_ = true;
};

std::string ClassOfAtom(int atom) {
  static const char* const names[] = {"Button",  "Edit",      "Static",
                                      "ListBox", "ScrollBar", "ComboBox"};
  return atom >= 0x80 && atom <= 0x85 ? names[atom - 0x80] : "#" + std::to_string(atom);
}

void ReadRect(Reader& r, int* x, int* y, int* cx, int* cy) {
  *x = r.Short();
  *y = r.Short();
  *cx = r.Short();
  *cy = r.Short();
}

bool ReadItem(Reader& r, bool extended, ItemTemplate* item) {
  r.AlignDword();
  if (extended) {
    r.Dword();  // help id
    item->exStyle = r.Dword();
    item->style = r.Dword();
  } else {
    item->style = r.Dword();
    item->exStyle = r.Dword();
  }
  ReadRect(r, &item->x, &item->y, &item->cx, &item->cy);
  item->id = extended ? int(int32_t(r.Dword())) : int(int16_t(r.Word()));
  int atom;
  item->className = r.SzOrOrd(&atom);
  if (atom >= 0) item->className = ClassOfAtom(atom);
  item->text = r.SzOrOrd();
  uint16_t extra = r.Word();
  if (extra) {
    // The count includes itself in the classic format.
    size_t n = extended ? extra : (extra >= 2 ? extra - 2u : 0u);
    item->data = r.Bytes(n);
  }
  return r.ok();
}

}  // namespace

bool ParseTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
  if (!data) return false;
  Reader r(data, size);
  *out = DialogTemplate{};
  bool extended = size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
  if (extended) {
    r.Dword();  // version and signature
    r.Dword();  // help id
    out->exStyle = r.Dword();
    out->style = r.Dword();
  } else {
    out->style = r.Dword();
    out->exStyle = r.Dword();
  }
  int count = r.Word();
  ReadRect(r, &out->x, &out->y, &out->cx, &out->cy);
  out->menu = r.SzOrOrd();
  out->className = r.SzOrOrd();
  out->caption = r.Sz();
  if (out->style & DS_SETFONT) {
    out->pointSize = r.Word();
    if (extended) {
      r.Word();  // weight
      r.Byte();  // italic
      r.Byte();  // character set
    }
    out->face = r.Sz();
  }
  if (!r.ok()) return false;
  out->items.resize(size_t(count));
  for (ItemTemplate& item : out->items)
    if (!ReadItem(r, extended, &item)) return false;
  return true;
}

}  // namespace win16::user::dialog
