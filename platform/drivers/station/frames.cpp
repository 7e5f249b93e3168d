// Frames: a 4-byte little-endian body length, then the body.
#include "drivers/station.h"

namespace win16::stationdrv {

std::string EncodeFrame(std::string_view body) {
  std::string out;
  uint32_t n = uint32_t(body.size());
  for (int i = 0; i < 4; ++i) out.push_back(char((n >> (8 * i)) & 0xff));
  out.append(body);
  return out;
}

FrameReader::Result FrameReader::Next(std::string* body) {
  size_t avail = buffer_.size() - used_;
  if (avail < 4) return Result::NeedMore;
  const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + used_);
  uint32_t n = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  if (n > kMaxFrameBody) return Result::Bad;
  if (avail < 4 + size_t(n)) return Result::NeedMore;
  body->assign(buffer_, used_ + 4, n);
  used_ += 4 + n;
  if (used_ == buffer_.size()) {
    buffer_.clear();
    used_ = 0;
  } else if (used_ > kMaxFrameBody) {
    buffer_.erase(0, used_);
    used_ = 0;
  }
  return Result::Frame;
}

}  // namespace win16::stationdrv
