// The cost of one request between processes: encoding, and a round trip over the socket
// (connect, send, the server thread's answer, read).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>
#include <cstdlib>

#include "drivers/station.h"
#include "station/protocol.h"

using namespace win16;

static void BM_EncodeDecodeCall(benchmark::State& state) {
  station::proto::Request in, out;
  in.kind = station::proto::Kind::Call;
  in.op = station::Op::SendMessage;
  in.hwnd = 0x0801;
  in.a = 0x0112;
  in.b = 0xF120;
  for (auto _ : state) {
    std::string body = station::proto::Encode(in);
    benchmark::DoNotOptimize(station::proto::Decode(body, &out));
  }
}
BENCHMARK(BM_EncodeDecodeCall);

// Connection per request, as station calls make them.
static void BM_SocketRoundTrip(benchmark::State& state) {
  char tmpl[] = "/tmp/win16-bench-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string error;
  auto server = stationdrv::Server::Listen(
      dir + "/b.sock", [](std::string body, stationdrv::ReplyFn reply) { reply(body); }, &error);
  std::string request = station::proto::Encode(station::proto::Request{}), reply;
  for (auto _ : state) {
    auto c = stationdrv::Connection::Open(dir + "/b.sock");
    c->Send(request);
    for (;;) {
      pollfd p{c->fd(), POLLIN, 0};
      poll(&p, 1, 1000);
      if (c->Read(&reply) != stationdrv::Connection::Status::Pending) break;
    }
  }
  server.reset();
  unlink((dir + "/b.sock").c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_SocketRoundTrip)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
