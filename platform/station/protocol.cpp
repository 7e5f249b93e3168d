#include "station/protocol.h"

namespace win16::station::proto {

namespace {

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(char(v)); }
  void U16(uint16_t v) { Int(v, 2); }
  void U32(uint32_t v) { Int(v, 4); }
  void I32(int32_t v) { Int(uint32_t(v), 4); }
  void Str(std::string_view s) {
    s = s.substr(0, kMaxText);
    U16(uint16_t(s.size()));
    out_.append(s);
  }
  std::string Take() { return std::move(out_); }

 private:
  void Int(uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(char((v >> (8 * i)) & 0xff));
  }
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool U8(uint8_t* v) {
    uint32_t x;
    if (!Int(&x, 1)) return false;
    *v = uint8_t(x);
    return true;
  }
  bool U16(uint16_t* v) {
    uint32_t x;
    if (!Int(&x, 2)) return false;
    *v = uint16_t(x);
    return true;
  }
  bool U32(uint32_t* v) { return Int(v, 4); }
  bool I32(int32_t* v) {
    uint32_t x;
    if (!Int(&x, 4)) return false;
    *v = int32_t(x);
    return true;
  }
  bool Str(std::string* s) {
    uint16_t n;
    if (!U16(&n) || n > kMaxText || in_.size() - pos_ < n) return false;
    s->assign(in_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool Done() const { return pos_ == in_.size(); }

 private:
  bool Int(uint32_t* v, int bytes) {
    if (in_.size() - pos_ < size_t(bytes)) return false;
    uint32_t x = 0;
    for (int i = 0; i < bytes; ++i) x |= uint32_t(uint8_t(in_[pos_ + i])) << (8 * i);
    pos_ += size_t(bytes);
    *v = x;
    return true;
  }
  std::string_view in_;
  size_t pos_ = 0;
};

constexpr uint8_t kLastOp = uint8_t(Op::SetWindowPos);

}  // namespace

std::string Encode(const Request& r) {
  Writer w;
  w.U8(kVersion);
  w.U8(uint8_t(r.kind));
  w.U8(uint8_t(r.op));
  w.U16(r.hwnd);
  w.I32(r.a);
  w.I32(r.b);
  w.I32(r.c);
  w.U8(r.service);
  w.U8(uint8_t((r.hasText ? 1 : 0) | (r.hasText2 ? 2 : 0)));
  w.Str(r.text);
  w.Str(r.text2);
  return w.Take();
}

bool Decode(std::string_view body, Request* r) {
  Reader in(body);
  uint8_t version, kind, op, has;
  if (!in.U8(&version) || version != kVersion) return false;
  if (!in.U8(&kind) || kind == 0 || kind > uint8_t(Kind::Last)) return false;
  if (!in.U8(&op) || op > kLastOp) return false;
  r->kind = Kind(kind);
  r->op = Op(op);
  if (!in.U16(&r->hwnd) || !in.I32(&r->a) || !in.I32(&r->b) || !in.I32(&r->c)) return false;
  if (!in.U8(&r->service) || !in.U8(&has) || has > 3) return false;
  r->hasText = has & 1;
  r->hasText2 = has & 2;
  return in.Str(&r->text) && in.Str(&r->text2) && in.Done();
}

std::string Encode(const Reply& r) {
  Writer w;
  w.U8(kVersion);
  w.U8(r.ok ? 1 : 0);
  w.I32(r.result);
  w.U32(r.pid);
  w.Str(r.text);
  size_t n = std::min(r.entries.size(), kMaxEntries);
  w.U16(uint16_t(n));
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = r.entries[i];
    w.U16(e.hwnd);
    w.I32(e.id);
    w.U32(e.flags);
    w.Str(e.className);
    w.Str(e.text);
  }
  return w.Take();
}

bool Decode(std::string_view body, Reply* r) {
  Reader in(body);
  uint8_t version, ok;
  uint16_t n;
  if (!in.U8(&version) || version != kVersion || !in.U8(&ok) || ok > 1) return false;
  r->ok = ok;
  if (!in.I32(&r->result) || !in.U32(&r->pid) || !in.Str(&r->text)) return false;
  if (!in.U16(&n) || n > kMaxEntries) return false;
  r->entries.clear();
  for (uint16_t i = 0; i < n; ++i) {
    Entry e;
    if (!in.U16(&e.hwnd) || !in.I32(&e.id) || !in.U32(&e.flags) || !in.Str(&e.className) ||
        !in.Str(&e.text))
      return false;
    r->entries.push_back(std::move(e));
  }
  return in.Done();
}

const char* KindName(Kind kind) {
  static const char* const names[] = {"?",       "call",  "find",      "list", "children",
                                      "press",   "click", "type",      "key",  "screenshot",
                                      "service", "items", "selectitem"};
  return uint8_t(kind) <= uint8_t(Kind::Last) ? names[uint8_t(kind)] : "?";
}

}  // namespace win16::station::proto
