// Fonts through FreeType. Family names map to font files here; each realized size keeps its
// own FT_Face and a glyph cache. Glyphs are 1-bit: bitmap strikes where the face has them,
// outlines rendered with monochrome hinting otherwise. Bold and italic are synthesized the
// way Windows did for raster fonts when the face has no such variant.
#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include FT_FREETYPE_H

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

#include "drivers/font.h"

namespace win16::drv {

namespace {

constexpr const char* kMsSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kDefaultCell = 16;

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

std::string Lower(const char* s) {
  std::string out(s ? s : "");
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// Faces read their file through a stream of our own rather than FreeType's, which maps the
// whole file: then every page a face ever looked at stays resident, once per face. Read, only
// the tables a face keeps stay in memory.
struct FileStream {
  FT_StreamRec rec{};
  int fd = -1;
};

unsigned long ReadFile(int fd, unsigned long offset, unsigned char* buffer, unsigned long count) {
  unsigned long done = 0;
  while (done < count) {
    ssize_t n = pread(fd, buffer + done, count - done, off_t(offset + done));
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

// FreeType reads a face's tables a few bytes at a time, thousands of reads while the first
// texts are laid out: small reads are served from a few blocks of the files kept here, so that
// each costs no system call.
constexpr unsigned long kBlock = 8192;
constexpr size_t kBlocks = 8;

struct Block {
  const FileStream* file = nullptr;
  unsigned long start = 0, size = 0;
  uint64_t used = 0;
  unsigned char data[kBlock];
};

struct Blocks {
  std::mutex lock;
  Block block[kBlocks];
  uint64_t clock = 0;
};

Blocks& TheBlocks() {
  static auto* blocks = new Blocks;
  return *blocks;
}

// With the lock held: the block of `file` that starts at `start`, read when not kept.
const Block& BlockAt(Blocks& blocks, const FileStream* file, unsigned long start) {
  Block* oldest = &blocks.block[0];
  for (Block& b : blocks.block) {
    if (b.file == file && b.start == start) {
      b.used = ++blocks.clock;
      return b;
    }
    if (b.used < oldest->used) oldest = &b;
  }
  oldest->file = file;
  oldest->start = start;
  oldest->size = ReadFile(file->fd, start, oldest->data, kBlock);
  oldest->used = ++blocks.clock;
  return *oldest;
}

unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: nonzero is an error
  auto* file = static_cast<FileStream*>(stream->descriptor.pointer);
  if (count > kBlock) return ReadFile(file->fd, offset, buffer, count);
  Blocks& blocks = TheBlocks();
  std::lock_guard<std::mutex> hold(blocks.lock);
  unsigned long done = 0;
  while (done < count) {
    unsigned long at = offset + done;
    const Block& b = BlockAt(blocks, file, at - at % kBlock);
    if (at >= b.start + b.size) break;  // the end of the file
    unsigned long n = std::min(count - done, b.start + b.size - at);
    memcpy(buffer + done, b.data + (at - b.start), n);
    done += n;
  }
  return done;
}

void CloseStream(FT_Stream stream) {
  auto* file = static_cast<FileStream*>(stream->descriptor.pointer);
  {
    Blocks& blocks = TheBlocks();
    std::lock_guard<std::mutex> hold(blocks.lock);
    for (Block& b : blocks.block)
      if (b.file == file) b.file = nullptr, b.size = 0, b.used = 0;
  }
  close(file->fd);
  delete file;
}

// FreeType closes the stream when the face goes, or when the face cannot be opened.
FT_Error OpenFace(const std::string& path, FT_Face* face) {
  if (!Library()) return FT_Err_Invalid_Library_Handle;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0) return FT_Err_Cannot_Open_Resource;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return FT_Err_Cannot_Open_Resource;
  }
  auto* file = new FileStream;
  file->fd = fd;
  file->rec.size = static_cast<unsigned long>(st.st_size);
  file->rec.descriptor.pointer = file;
  file->rec.read = ReadStream;
  file->rec.close = CloseStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &file->rec;
  return FT_Open_Face(Library(), &args, 0, face);
}

std::string DejaVuFile(bool bold, bool italic) {
  const char* names[2][2] = {{"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf"},
                             {"DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf"}};
  return std::string(kDejaVuDir) + names[bold][italic];
}

}  // namespace

int CellHeight(FT_Face face) {
  const FT_Size_Metrics& m = face->size->metrics;
  return int((m.ascender - m.descender + 63) >> 6);
}

// The room above the capitals kept for accents. Bitmap strikes often give their cell height
// as their size; then it is what lies above a capital H.
int InternalLeading(FT_Face face) {
  const FT_Size_Metrics& m = face->size->metrics;
  int cell = CellHeight(face);
  if (FT_IS_SCALABLE(face) || m.y_ppem < cell) return std::max(0, cell - int(m.y_ppem));
  if (FT_Load_Char(face, 'H', FT_LOAD_DEFAULT) != 0) return 0;
  return std::max(0, int((m.ascender + 63) >> 6) - face->glyph->bitmap_top);
}

class Font {
 public:
  ~Font() {
    if (face_) FT_Done_Face(face_);
  }

  // One error path: a half-built Font is simply destroyed.
  static std::unique_ptr<Font> Load(const std::string& path, int height, bool bold, bool italic,
                                    const std::string& name = "") {
    auto font = std::make_unique<Font>();
    font->name_ = name;
    if (OpenFace(path, &font->face_) != 0) return nullptr;
    font->synthBold_ = bold && !(font->face_->style_flags & FT_STYLE_FLAG_BOLD);
    font->synthItalic_ = italic && !(font->face_->style_flags & FT_STYLE_FLAG_ITALIC);
    if (!font->SetSize(height)) return nullptr;
    font->ComputeMetrics(bold, italic, height);
    return font;
  }

  // The strike sizes of a bitmap face: (cell height, character height), smallest first.
  static std::vector<std::pair<int, int>> Strikes(const std::string& path) {
    std::vector<std::pair<int, int>> out;
    FT_Face face = nullptr;
    if (OpenFace(path, &face) != 0) return out;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      if (FT_Select_Size(face, i) != 0) continue;
      int cell = CellHeight(face);
      out.emplace_back(cell, cell - InternalLeading(face));
    }
    FT_Done_Face(face);
    std::sort(out.begin(), out.end());
    return out;
  }

  const FontMetrics& metrics() const { return metrics_; }
  void SetFallback(const Font* font) { fallback_ = font != this ? font : nullptr; }
  bool HasGlyph(uint32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }
  const char* family() const {
    if (!name_.empty()) return name_.c_str();
    return face_->family_name ? face_->family_name : "";
  }

  const Glyph& GlyphOf(uint32_t cp) const {
    if (cp < 256) {
      if (!low_[cp]) low_[cp] = std::make_unique<Glyph>(Render(cp));
      return *low_[cp];
    }
    auto it = high_.find(cp);
    if (it == high_.end()) it = high_.emplace(cp, Render(cp)).first;
    return it->second;
  }

 private:
  bool SetSize(int height) {
    if (face_->num_fixed_sizes > 0 && !FT_IS_SCALABLE(face_)) {
      // The caller chose the strike by its cell or character height.
      for (int i = 0; i < face_->num_fixed_sizes; ++i) {
        if (FT_Select_Size(face_, i) != 0) continue;
        int cell = CellHeight(face_);
        if (height > 0 ? cell == height : cell - InternalLeading(face_) == -height) return true;
      }
      return FT_Select_Size(face_, 0) == 0;
    }
    FT_Size_RequestRec req{};
    req.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    req.height = FT_Long(std::abs(height)) << 6;
    return FT_Request_Size(face_, &req) == 0;
  }

  void ComputeMetrics(bool bold, bool italic, int requested) {
    const FT_Size_Metrics& m = face_->size->metrics;
    FontMetrics& fm = metrics_;
    fm.ascent = int((m.ascender + 63) >> 6);
    fm.descent = int((-m.descender + 63) >> 6);
    // A scaled face asked for by cell height gets exactly that cell, as on Windows.
    if (FT_IS_SCALABLE(face_) && requested > 0) {
      fm.ascent = std::min(requested, int((m.ascender + 32) >> 6));
      fm.descent = requested - fm.ascent;
    }
    fm.height = fm.ascent + fm.descent;
    fm.internalLeading = std::min(InternalLeading(face_), fm.height);
    fm.weight = bold ? 700 : 400;
    fm.italic = italic;
    fm.fixedPitch = FT_IS_FIXED_WIDTH(face_);
    // Windows' raster fonts give the width of "x" as their average width (MS Sans Serif 8:
    // 5 pixels), a synthesized bold a pixel more; dialog units are measured in it.
    fm.aveCharWidth = GlyphOf(uint32_t('x')).advance;
    for (uint32_t c = 32; c < 256; ++c)
      fm.maxCharWidth = std::max(fm.maxCharWidth, GlyphOf(c).advance);
  }

  Glyph Render(uint32_t cp) const {
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face_, cp);
    // Letters beyond the face's code page (file names may hold any) come from the wide
    // fallback face at the same cell height.
    if (index == 0 && cp >= 0x100 && fallback_ && fallback_->HasGlyph(cp))
      return fallback_->GlyphOf(cp);
    if (index == 0 && cp >= 32) index = FT_Get_Char_Index(face_, '?');
    FT_Int32 flags = FT_IS_SCALABLE(face_)
                         ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME
                         : FT_LOAD_RENDER;
    if (FT_Load_Glyph(face_, index, flags) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = int((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.bits.assign(size_t(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                      : row[x] >= 128;
        g.bits[size_t(y) * g.width + x] = on;
      }
    }
    if (synthItalic_) Slant(g);
    if (synthBold_) Embolden(g);
    return g;
  }

  // Overstrikes the glyph one pixel to the right, as Windows emboldened raster fonts.
  static void Embolden(Glyph& g) {
    ++g.advance;
    if (g.width == 0) return;
    Glyph b = g;
    b.width = g.width + 1;
    b.bits.assign(size_t(b.width) * b.height, 0);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.bits[size_t(y) * g.width + x]) {
          b.bits[size_t(y) * b.width + x] = 1;
          b.bits[size_t(y) * b.width + x + 1] = 1;
        }
    g = std::move(b);
  }

  // Shears rows above the baseline right by one pixel per three rows.
  static void Slant(Glyph& g) {
    if (g.width == 0) return;
    int extra = (g.top + 2) / 3 + 1;
    Glyph s = g;
    s.width = g.width + extra;
    s.bits.assign(size_t(s.width) * s.height, 0);
    for (int y = 0; y < g.height; ++y) {
      int shift = std::clamp((g.top - y) / 3, 0, extra);
      for (int x = 0; x < g.width; ++x)
        s.bits[size_t(y) * s.width + x + shift] = g.bits[size_t(y) * g.width + x];
    }
    g = std::move(s);
  }

  FT_Face face_ = nullptr;
  const Font* fallback_ = nullptr;
  std::string name_;  // the family asked for, where it is served by another face
  bool synthBold_ = false, synthItalic_ = false;
  FontMetrics metrics_;
  mutable std::unique_ptr<Glyph> low_[256];
  mutable std::unordered_map<uint32_t, Glyph> high_;
};

namespace {

struct Choice {
  std::string path;
  int height;  // as Font::Load takes it
  bool bold, italic;
  std::string name;
  auto key() const { return std::tie(path, height, bold, italic, name); }
  bool operator<(const Choice& o) const { return key() < o.key(); }
};

// The strike of a bitmap face for a requested height: the largest that is not larger, else
// the smallest; none when the request is well beyond the largest strike.
bool PickStrike(const std::string& path, int height, int* strike) {
  static std::map<std::string, std::vector<std::pair<int, int>>> cache;
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, Font::Strikes(path)).first;
  const auto& strikes = it->second;
  if (strikes.empty()) return false;
  bool byCell = height > 0;
  int want = std::abs(height);
  auto size = [&](const std::pair<int, int>& s) { return byCell ? s.first : s.second; };
  if (want > size(strikes.back()) + size(strikes.back()) / 4) return false;
  const auto* best = &strikes.front();
  for (const auto& s : strikes)
    if (size(s) <= want) best = &s;
  *strike = byCell ? best->first : -best->second;
  return true;
}

Choice Resolve(const FontRequest& r) {
  std::string face = Lower(r.face);
  bool bold = r.weight >= 600;
  int height = r.height;
  std::string name;
  if (face == "system") {
    bold = true;
    name = "System";
    face = "ms sans serif";
  }
  if (face == "courier" || face == "courier new" || face == "fixedsys" || face == "terminal") {
    if (height == 0) height = kDefaultCell;
    return {std::string(kDejaVuDir) + (bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf"),
            height, bold, r.italic, ""};
  }
  if (height == 0) height = kDefaultCell;
  if ((face == "ms sans serif" || face == "helv" || face == "ms shell dlg") &&
      Readable(kMsSansSerif)) {
    int strike = 0;
    if (PickStrike(kMsSansSerif, height, &strike))
      return {kMsSansSerif, strike, bold, r.italic, name};
  }
  return {DejaVuFile(bold, r.italic), height, bold, r.italic, ""};
}

const Font* OpenFont(const FontRequest& request) {
  static std::map<Choice, std::unique_ptr<Font>> fonts;
  Choice c = Resolve(request);
  auto it = fonts.find(c);
  if (it != fonts.end()) return it->second.get();
  auto font = Font::Load(c.path, c.height, c.bold, c.italic, c.name);
  if (!font) font = Font::Load(DejaVuFile(c.bold, c.italic), c.height, c.bold, c.italic);
  if (!font) font = Font::Load(DejaVuFile(false, false), c.height, c.bold, c.italic);
  if (!font) return nullptr;
  Font* made = fonts.emplace(c, std::move(font)).first->second.get();
  std::string wide = DejaVuFile(c.bold, c.italic);
  if (c.path != wide) {
    FontRequest r{"DejaVu Sans", made->metrics().height, c.bold ? 700 : 400, c.italic};
    made->SetFallback(OpenFont(r));
  }
  return made;
}

}  // namespace

const FontDriver kFreeTypeFonts = {
    .name = "freetype",
    .bootstrap = [] { return Readable(DejaVuFile(false, false)) || Readable(kMsSansSerif); },
    .open = OpenFont,
    .metrics = [](const Font* font) -> const FontMetrics& { return font->metrics(); },
    .face_name = [](const Font* font) { return font->family(); },
    .glyph = [](const Font* font, uint32_t cp) -> const Glyph& { return font->GlyphOf(cp); },
};

}  // namespace win16::drv
