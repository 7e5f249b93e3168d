// The window station's core: claiming a slot, handing incoming requests to the main thread,
// and making requests of other processes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>

#include "drivers/host.h"
#include "drivers/station.h"
#include "kernel/handles.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "station/internal.h"
#include "station/records.h"

namespace win16::station {

namespace {

std::unique_ptr<stationdrv::Slot> g_slot;
std::string g_dir;
std::map<uint8_t, Service> g_services;

// What TellFault sends, made before any fault: every slot's socket path, and one request frame
// per interrupt. Plain arrays, since the heap may be what faulted.
constexpr uint16_t kFaultInterrupts[] = {0, 6, 13};
char g_faultPaths[kMaxSlots + 1][108];  // the size of a Unix socket's path
char g_faultFrames[std::size(kFaultInterrupts)][64];
size_t g_faultFrameSizes[std::size(kFaultInterrupts)];

// Driver thread: the request is run on the main thread, which writes the reply itself.
void OnRequest(std::string body, stationdrv::ReplyFn reply) {
  RunOnMain([body = std::move(body), reply = std::move(reply)] {
    proto::Request request;
    if (!proto::Decode(body, &request)) {
      WIN16_TRACE(Station, "refused a malformed request (%zu bytes)", body.size());
      reply({});
      return;
    }
    WIN16_TRACE(Station, "serve %s hwnd=0x%04X op=%d a=%d b=%d c=%d", proto::KindName(request.kind),
                request.hwnd, int(request.op), request.a, request.b, request.c);
    reply(proto::Encode(Serve(request)));
  });
}

bool Started() { return g_slot != nullptr; }

void PrepareFaultFrames() {
  for (unsigned n = 1; n <= kMaxSlots; ++n)
    snprintf(g_faultPaths[n], sizeof g_faultPaths[n], "%s",
             stationdrv::Station().address(g_dir, n).c_str());
  for (size_t i = 0; i < std::size(kFaultInterrupts); ++i) {
    proto::Request request;
    request.kind = proto::Kind::Service;
    request.service = kFaultService;
    request.text = records::FaultPayload(kFaultInterrupts[i], host::ProcessId());
    std::string frame = stationdrv::EncodeFrame(proto::Encode(request));
    g_faultFrameSizes[i] = frame.size() <= sizeof g_faultFrames[i] ? frame.size() : 0;
    memcpy(g_faultFrames[i], frame.data(), g_faultFrameSizes[i]);
  }
}

// The slot's advert: one '0' or '1' per service id, so others find who offers what without
// asking everyone.
void AdvertiseServices() {
  if (!g_slot) return;
  std::string bits(256, '0');
  for (const auto& [id, service] : g_services) bits[id] = '1';
  g_slot->Advertise(bits);
}

}  // namespace

const std::string& Directory() {
  if (g_dir.empty()) {
    std::string error;
    g_dir = stationdrv::Station().bootstrap(&error);
  }
  return g_dir;
}

bool Start() {
  if (g_slot) return true;
  std::string error;
  g_dir = stationdrv::Station().bootstrap(&error);
  if (!g_dir.empty()) g_slot = stationdrv::Station().claim(g_dir, kMaxSlots, OnRequest, &error);
  if (!g_slot) {
    fprintf(stderr, "win16: no window station (%s); running alone\n", error.c_str());
    return false;
  }
  SetThisSlot(g_slot->number());
  PrepareFaultFrames();
  AdvertiseServices();  // services registered before the start
  WIN16_TRACE(Station, "slot %u in %s", g_slot->number(), g_dir.c_str());
  return true;
}

void Stop() { g_slot.reset(); }

void WindowsChanged() {
  if (g_slot) g_slot->WriteWill(ComposeWill());
}

namespace {

// Processes that stopped serving: the connection of the call each left unanswered, kept to see
// when it answers again.
std::map<unsigned, std::unique_ptr<stationdrv::Connection>> g_hung;

bool Hung(unsigned slot) {
  auto it = g_hung.find(slot);
  if (it == g_hung.end()) return false;
  std::string body;
  if (it->second->Read(&body) == stationdrv::Connection::Status::Pending) return true;
  WIN16_TRACE(Station, "slot %u answers again", slot);
  g_hung.erase(it);  // answered at last, or gone
  return false;
}

// Whether the process in `slot` serves a trivial request within `ms`.
bool Serving(unsigned slot, int ms) {
  proto::Request ping;
  ping.kind = proto::Kind::Call;
  ping.op = Op::IsWindow;
  proto::Reply reply;
  return Exchange(slot, ping, &reply, ms);
}

}  // namespace

bool Exchange(unsigned slot, const proto::Request& request, proto::Reply* reply, int timeoutMs,
              int hangCheckMs) {
  if (slot == 0 || slot > kMaxSlots || Directory().empty()) return false;
  if (hangCheckMs && Hung(slot)) return false;
  auto connection = stationdrv::Station().connect(Directory(), slot);
  if (!connection || !connection->Send(proto::Encode(request))) return false;
  WIN16_TRACE(Station, "ask slot %u %s hwnd=0x%04X op=%d", slot, proto::KindName(request.kind),
              request.hwnd, int(request.op));
  uint64_t deadline = host::MonotonicMs() + uint64_t(timeoutMs);
  uint64_t check = hangCheckMs ? host::MonotonicMs() + uint64_t(hangCheckMs) : deadline;
  std::string body;
  for (;;) {
    switch (connection->Read(&body)) {
      case stationdrv::Connection::Status::Frame: return proto::Decode(body, reply);
      case stationdrv::Connection::Status::Failed: return false;
      case stationdrv::Connection::Status::Pending: break;
    }
    uint64_t now = host::MonotonicMs();
    if (now >= deadline) {
      WIN16_TRACE(Station, "slot %u did not answer in %d ms", slot, timeoutMs);
      return false;
    }
    if (now >= check) {
      // Busy with our request (a nested loop) is fine; serving nothing at all is hanging.
      if (!Serving(slot, hangCheckMs / 2)) {
        WIN16_TRACE(Station, "slot %u hangs: not waiting for it until it answers", slot);
        g_hung[slot] = std::move(connection);
        return false;
      }
      check = host::MonotonicMs() + uint64_t(hangCheckMs);
      continue;
    }
    // Like SendMessage between tasks: serve others while our answer is on its way.
    WaitForMainWork(int(std::min(deadline, check) - now), connection->fd());
    RunMainWork();
  }
}

bool ExchangeFor(HWND hwnd, const proto::Request& request, proto::Reply* reply, int timeoutMs) {
  unsigned slot = SlotOf(hwnd);
  if (hwnd == 0) return false;
  if (slot == 0 || (Started() && slot == ThisSlot())) {
    *reply = Serve(request);
    return true;
  }
  return Exchange(slot, request, reply, timeoutMs);
}

int32_t Call(HWND hwnd, Op op, int32_t a, int32_t b, int32_t c, std::string* text, bool* ok) {
  proto::Request request;
  request.kind = proto::Kind::Call;
  request.op = op;
  request.hwnd = hwnd;
  request.a = a;
  request.b = b;
  request.c = c;
  proto::Reply reply;
  int timeoutMs = op == Op::SendMessage ? kSendTimeoutMs : kCallTimeoutMs;
  if (auto departed = DepartedCall(hwnd, op, a, text)) {
    if (ok) *ok = true;
    return *departed;
  }
  bool reached = ExchangeFor(hwnd, request, &reply, timeoutMs) && reply.ok;
  if (ok) *ok = reached;
  if (text) *text = reached ? reply.text : std::string();
  return reached ? reply.result : 0;
}

std::vector<unsigned> OtherSlots() {
  std::vector<unsigned> slots;
  if (Directory().empty()) return slots;
  for (unsigned n = 1; n <= kMaxSlots; ++n)
    if (!(Started() && n == ThisSlot()) && stationdrv::Station().slot_live(Directory(), n))
      slots.push_back(n);
  return slots;
}

HWND FindElsewhere(LPCSTR className, LPCSTR windowName) {
  proto::Request request;
  request.kind = proto::Kind::Find;
  request.hasText = className != nullptr;
  request.hasText2 = windowName != nullptr;
  if (className) request.text = className;
  if (windowName) request.text2 = windowName;
  for (unsigned slot : OtherSlots()) {
    proto::Reply reply;
    if (Exchange(slot, request, &reply) && reply.ok && reply.result) return HWND(reply.result);
  }
  return 0;
}

void RegisterService(uint8_t id, Service service) {
  g_services[id] = std::move(service);
  AdvertiseServices();
}

void UnregisterService(uint8_t id) {
  g_services.erase(id);
  AdvertiseServices();
}

std::vector<unsigned> SlotsOffering(uint8_t id) {
  std::vector<unsigned> slots;
  for (unsigned slot : OtherSlots()) {
    std::string bits = stationdrv::Station().advert(Directory(), slot);
    if (id < bits.size() && bits[id] == '1') slots.push_back(slot);
  }
  return slots;
}

proto::Reply RunService(uint8_t id, const std::string& payload) {
  proto::Reply reply;
  auto it = g_services.find(id);
  if (it == g_services.end()) return reply;
  reply.ok = true;
  reply.text = it->second(payload);
  return reply;
}

bool Ask(unsigned slot, uint8_t id, const std::string& payload, std::string* answer, int timeoutMs,
         int hangCheckMs) {
  proto::Request request;
  request.kind = proto::Kind::Service;
  request.service = id;
  request.text = payload;
  proto::Reply reply;
  bool ok = (Started() && slot == ThisSlot())
                ? (reply = RunService(id, payload), true)
                : Exchange(slot, request, &reply, timeoutMs, hangCheckMs);
  if (!ok || !reply.ok) return false;
  if (answer) *answer = std::move(reply.text);
  return true;
}

void TellFault(uint16_t interrupt) {
  if (!g_slot) return;
  unsigned self = ThisSlot();
  for (size_t i = 0; i < std::size(kFaultInterrupts); ++i) {
    if (kFaultInterrupts[i] != interrupt || !g_faultFrameSizes[i]) continue;
    for (unsigned n = 1; n <= kMaxSlots; ++n)
      if (n != self)
        stationdrv::Station().send_and_forget(g_faultPaths[n], g_faultFrames[i],
                                              g_faultFrameSizes[i]);
  }
}

}  // namespace win16::station
