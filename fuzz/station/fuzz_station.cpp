// Window-station input as a peer could send it: a byte stream cut into frames, each frame
// parsed as a request and as a reply. Whatever parses must encode back to the same bytes.
#include <cstdlib>

#include "drivers/station.h"
#include "station/protocol.h"

using namespace win16::station;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  win16::stationdrv::FrameReader reader;
  reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string body;
  while (reader.Next(&body) == win16::stationdrv::FrameReader::Result::Frame) {
    proto::Request request;
    if (proto::Decode(body, &request) && proto::Encode(request) != body) abort();
    proto::Reply reply;
    if (proto::Decode(body, &reply) && proto::Encode(reply) != body) abort();
  }
  // The bare bytes as one body too, so the fuzzer need not learn the framing first.
  std::string_view whole(reinterpret_cast<const char*>(data), size);
  proto::Request request;
  if (proto::Decode(whole, &request) && proto::Encode(request) != whole) abort();
  proto::Reply reply;
  if (proto::Decode(whole, &reply) && proto::Encode(reply) != whole) abort();
  return 0;
}
