// Requests and replies survive the trip; anything that does not parse exactly is refused.
#include <gtest/gtest.h>

#include "drivers/station.h"
#include "station/protocol.h"

using namespace win16::station;
using namespace win16::station::proto;
using win16::stationdrv::FrameReader;

namespace {

Request SampleRequest() {
  Request r;
  r.kind = Kind::Find;
  r.op = Op::SetWindowPos;
  r.hwnd = 0x1803;
  r.a = -1;
  r.b = 0x7fffffff;
  r.c = int32_t(0x80000000);
  r.service = 9;
  r.hasText = true;
  r.text = "TinyClass";
  r.hasText2 = false;
  r.text2 = "";
  return r;
}

Reply SampleReply() {
  Reply r;
  r.ok = true;
  r.result = -42;
  r.pid = 4242;
  r.text = std::string("with\0nul", 8);
  r.entries = {{0x0801, 0, kVisible | kIconic, "Main", "T\xe9tel"}, {0x0802, 7, 0, "Button", ""}};
  return r;
}

TEST(StationProtocol, RoundTrips) {
  Request in = SampleRequest(), out;
  ASSERT_TRUE(Decode(Encode(in), &out));
  EXPECT_EQ(out.kind, in.kind);
  EXPECT_EQ(out.op, in.op);
  EXPECT_EQ(out.hwnd, in.hwnd);
  EXPECT_EQ(out.a, in.a);
  EXPECT_EQ(out.b, in.b);
  EXPECT_EQ(out.c, in.c);
  EXPECT_EQ(out.service, in.service);
  EXPECT_TRUE(out.hasText);
  EXPECT_FALSE(out.hasText2);
  EXPECT_EQ(out.text, in.text);

  Reply rin = SampleReply(), rout;
  ASSERT_TRUE(Decode(Encode(rin), &rout));
  EXPECT_EQ(rout.ok, rin.ok);
  EXPECT_EQ(rout.result, rin.result);
  EXPECT_EQ(rout.pid, rin.pid);
  EXPECT_EQ(rout.text, rin.text);
  ASSERT_EQ(rout.entries.size(), 2u);
  EXPECT_EQ(rout.entries[0].text, "T\xe9tel");
  EXPECT_EQ(rout.entries[0].flags, uint32_t(kVisible | kIconic));
  EXPECT_EQ(rout.entries[1].id, 7);
  EXPECT_EQ(rout.entries[1].className, "Button");
}

TEST(StationProtocol, RefusesWhatDoesNotParseExactly) {
  std::string req = Encode(SampleRequest()), rep = Encode(SampleReply());
  Request r;
  Reply p;
  for (size_t n = 0; n < req.size(); ++n) EXPECT_FALSE(Decode(req.substr(0, n), &r)) << n;
  for (size_t n = 0; n < rep.size(); ++n) EXPECT_FALSE(Decode(rep.substr(0, n), &p)) << n;
  EXPECT_FALSE(Decode(req + "x", &r));
  EXPECT_FALSE(Decode(rep + "x", &p));

  struct Case {
    const char* what;
    size_t offset;
    char value;
  } cases[] = {
      {"version", 0, char(kVersion + 1)},
      {"kind 0", 1, 0},
      {"kind past the last", 1, char(uint8_t(Kind::Last) + 1)},
      {"op past the last", 2, char(uint8_t(Op::SetWindowPos) + 1)},
      {"text flags", 18, 4},
      {"text length over the limit", 20, char(0x7f)},
  };
  for (const Case& c : cases) {
    std::string bad = req;
    bad[c.offset] = c.value;
    EXPECT_FALSE(Decode(bad, &r)) << c.what;
  }
  std::string bad = rep;
  bad[1] = 2;  // ok is a boolean
  EXPECT_FALSE(Decode(bad, &p));
}

TEST(StationProtocol, LongTextIsCutToTheLimit) {
  Request in, out;
  in.kind = Kind::Type;
  in.text.assign(kMaxText + 100, 'a');
  ASSERT_TRUE(Decode(Encode(in), &out));
  EXPECT_EQ(out.text.size(), kMaxText);
}

TEST(StationFrames, SplitsAStreamIntoBodies) {
  std::string stream = win16::stationdrv::EncodeFrame("one") + win16::stationdrv::EncodeFrame("") +
                       win16::stationdrv::EncodeFrame("three");
  FrameReader reader;
  std::vector<std::string> bodies;
  std::string body;
  for (char c : stream) {  // byte by byte: every split point
    reader.Feed(std::string_view(&c, 1));
    while (reader.Next(&body) == FrameReader::Result::Frame) bodies.push_back(body);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"one", "", "three"}));
  EXPECT_EQ(reader.Next(&body), FrameReader::Result::NeedMore);
}

TEST(StationFrames, OversizedLengthPoisonsTheStream) {
  FrameReader reader;
  uint32_t n = uint32_t(win16::stationdrv::kMaxFrameBody + 1);
  reader.Feed(std::string_view(reinterpret_cast<const char*>(&n), 4));
  std::string body;
  EXPECT_EQ(reader.Next(&body), FrameReader::Result::Bad);
}

}  // namespace
