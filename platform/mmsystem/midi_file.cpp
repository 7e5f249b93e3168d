#include "mmsystem/midi_file.h"

#include <algorithm>
#include <cstring>

namespace win16::mm {

namespace {

uint32_t Be(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

class Cursor {
 public:
  Cursor(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
  bool Empty() const { return p_ == end_; }
  size_t Left() const { return size_t(end_ - p_); }
  bool Byte(uint8_t* b) {
    if (Empty()) return false;
    *b = *p_++;
    return true;
  }
  bool Peek(uint8_t* b) const {
    if (Empty()) return false;
    *b = *p_;
    return true;
  }
  // A variable-length quantity: at most four bytes.
  bool VarLen(uint32_t* v) {
    *v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(&b)) return false;
      *v = (*v << 7) | (b & 0x7f);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Skip(size_t n, const uint8_t** at = nullptr) {
    if (Left() < n) return false;
    if (at) *at = p_;
    p_ += n;
    return true;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Walks one track's events; false when it is malformed. Collects tempo changes.
bool ReadTrack(const uint8_t* data, size_t size, MidiFile* file, uint32_t* ticks) {
  Cursor c(data, size);
  uint64_t tick = 0;
  uint8_t running = 0;
  while (!c.Empty()) {
    uint32_t delta;
    if (!c.VarLen(&delta)) return false;
    tick += delta;
    if (tick > UINT32_MAX / 2) return false;
    uint8_t status;
    if (!c.Peek(&status)) return false;
    if (status & 0x80) {
      c.Byte(&status);
    } else {
      if (!running) return false;
      status = running;
    }
    if (status == 0xff) {
      uint8_t type;
      uint32_t len;
      const uint8_t* body;
      if (!c.Byte(&type) || !c.VarLen(&len) || !c.Skip(len, &body)) return false;
      if (type == 0x51 && len == 3) file->tempo.push_back({uint32_t(tick), Be(body, 3)});
      if (type == 0x2f) break;
      running = 0;
    } else if (status == 0xf0 || status == 0xf7) {
      uint32_t len;
      if (!c.VarLen(&len) || !c.Skip(len)) return false;
      running = 0;
    } else if (status >= 0xf0) {
      return false;
    } else {
      size_t bytes = (status >= 0xc0 && status < 0xe0) ? 1 : 2;
      const uint8_t* body;
      if (!c.Skip(bytes, &body)) return false;
      for (size_t i = 0; i < bytes; ++i)
        if (body[i] & 0x80) return false;
      running = status;
    }
  }
  *ticks = uint32_t(tick);
  return true;
}

// The SMF inside a RIFF RMID file; the image itself otherwise.
bool Unwrap(const uint8_t*& data, size_t& size) {
  if (size < 12 || memcmp(data, "RIFF", 4) != 0) return true;
  if (memcmp(data + 8, "RMID", 4) != 0) return false;
  size_t at = 12;
  while (at + 8 <= size) {
    uint32_t len = Le32(data + at + 4);
    if (len > size - at - 8) return false;
    if (memcmp(data + at, "data", 4) == 0) {
      data += at + 8;
      size = len;
      return true;
    }
    at += 8 + len + (len & 1);
  }
  return false;
}

double UsPerTick(const MidiFile& f, uint32_t usPerQuarter) {
  if (f.division < 0) return 1e6 / double(-f.division);
  return double(usPerQuarter) / f.division;
}

}  // namespace

std::optional<MidiFile> ParseMidiFile(const uint8_t* data, size_t size) {
  if (!data || !Unwrap(data, size)) return std::nullopt;
  if (size < 14 || memcmp(data, "MThd", 4) != 0) return std::nullopt;
  uint32_t headerLen = Be(data + 4, 4);
  if (headerLen < 6 || headerLen > size - 8) return std::nullopt;
  uint32_t format = Be(data + 8, 2), tracks = Be(data + 10, 2), division = Be(data + 12, 2);
  if (format > 2 || tracks == 0 || division == 0) return std::nullopt;
  if (format == 0 && tracks != 1) return std::nullopt;

  MidiFile file;
  if (division & 0x8000) {
    int fps = -int8_t(division >> 8);
    int perFrame = int(division & 0xff);
    if (fps <= 0 || perFrame == 0) return std::nullopt;
    file.division = -(fps * perFrame);
  } else {
    file.division = int(division);
  }
  size_t at = 8 + headerLen;
  uint32_t found = 0;
  while (found < tracks) {
    if (size - at < 8) return std::nullopt;
    uint32_t len = Be(data + at + 4, 4);
    if (len > size - at - 8) return std::nullopt;
    if (memcmp(data + at, "MTrk", 4) == 0) {
      uint32_t ticks = 0;
      if (!ReadTrack(data + at + 8, len, &file, &ticks)) return std::nullopt;
      file.ticks = std::max(file.ticks, ticks);
      ++found;
    }
    at += 8 + size_t(len);
  }
  std::stable_sort(
      file.tempo.begin(), file.tempo.end(),
      [](const MidiFile::Tempo& a, const MidiFile::Tempo& b) { return a.tick < b.tick; });
  file.smf.assign(data, data + at);
  file.lengthMs = MidiTickToMs(file, file.ticks);
  return file;
}

uint32_t MidiTickToMs(const MidiFile& f, uint32_t tick) {
  double us = 0;
  uint32_t at = 0, tempo = 500000;  // 120 beats a minute until told otherwise
  for (const MidiFile::Tempo& t : f.tempo) {
    if (t.tick >= tick) break;
    us += (t.tick - at) * UsPerTick(f, tempo);
    at = t.tick;
    tempo = t.usPerQuarter;
  }
  us += (tick - at) * UsPerTick(f, tempo);
  return uint32_t(std::min(us / 1000.0, double(UINT32_MAX)));
}

uint32_t MidiMsToTick(const MidiFile& f, uint32_t ms) {
  double left = ms * 1000.0;
  uint32_t at = 0, tempo = 500000;
  for (const MidiFile::Tempo& t : f.tempo) {
    double span = (t.tick - at) * UsPerTick(f, tempo);
    if (span >= left) break;
    left -= span;
    at = t.tick;
    tempo = t.usPerQuarter;
  }
  double perTick = UsPerTick(f, tempo);
  double tick = at + (perTick > 0 ? left / perTick : 0);
  return uint32_t(std::min(tick, double(f.ticks)));
}

}  // namespace win16::mm
