// Window-station input as a peer could send it: a byte stream cut into frames, each frame
// parsed as a request and as a reply. Whatever parses must encode back to the same bytes. The
// same bytes as a fault payload and as a will a departed process left: what a will gives must
// be given again once written anew.
#include <cstdlib>

#include "drivers/station.h"
#include "station/protocol.h"
#include "station/records.h"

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

  std::string text(whole);
  uint16_t interrupt;
  int pid;
  if (records::ParseFault(text, &interrupt, &pid) && records::FaultPayload(interrupt, pid) != text)
    abort();
  std::vector<records::WillWindow> windows, again;
  int againPid;
  if (records::ParseWill(text, &pid, &windows)) {
    if (!records::ParseWill(records::FormatWill(pid, windows), &againPid, &again) ||
        againPid != pid || again.size() != windows.size())
      abort();
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i].hwnd != windows[i].hwnd || again[i].style != windows[i].style ||
          again[i].owner != windows[i].owner || again[i].instance != windows[i].instance ||
          again[i].className != windows[i].className || again[i].module != windows[i].module)
        abort();
  }
  return 0;
}
