// The window station's core: claiming a slot, handing incoming requests to the main thread,
// and making requests of other processes.
#include <cstdio>
#include <map>

#include "drivers/host.h"
#include "drivers/station.h"
#include "kernel/handles.h"
#include "kernel/mainthread.h"
#include "kernel/trace.h"
#include "station/internal.h"

namespace win16::station {

namespace {

std::unique_ptr<stationdrv::Slot> g_slot;
std::string g_dir;
std::map<uint8_t, Service> g_services;

const std::string& Directory() {
  if (g_dir.empty()) {
    std::string error;
    g_dir = stationdrv::Station().bootstrap(&error);
  }
  return g_dir;
}

// Driver thread: the request is run on the main thread, which writes the reply itself.
void OnRequest(std::string body, stationdrv::ReplyFn reply) {
  RunOnMain([body = std::move(body), reply = std::move(reply)] {
    proto::Request request;
    if (!proto::Decode(body, &request)) {
      WIN16_TRACE(Station, "refused a malformed request (%zu bytes)", body.size());
      reply({});
      return;
    }
    WIN16_TRACE(Station, "serve %s hwnd=0x%04X op=%d a=%d b=%d c=%d",
                proto::KindName(request.kind), request.hwnd, int(request.op), request.a,
                request.b, request.c);
    reply(proto::Encode(Serve(request)));
  });
}

bool Started() { return g_slot != nullptr; }

// The slot's advert: one '0' or '1' per service id, so others find who offers what without
// asking everyone.
void AdvertiseServices() {
  if (!g_slot) return;
  std::string bits(256, '0');
  for (const auto& [id, service] : g_services) bits[id] = '1';
  g_slot->Advertise(bits);
}

}  // namespace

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
  AdvertiseServices();  // services registered before the start
  WIN16_TRACE(Station, "slot %u in %s", g_slot->number(), g_dir.c_str());
  return true;
}

void Stop() {
  g_slot.reset();
}

bool Exchange(unsigned slot, const proto::Request& request, proto::Reply* reply, int timeoutMs) {
  if (slot == 0 || slot > kMaxSlots || Directory().empty()) return false;
  auto connection = stationdrv::Station().connect(Directory(), slot);
  if (!connection || !connection->Send(proto::Encode(request))) return false;
  WIN16_TRACE(Station, "ask slot %u %s hwnd=0x%04X op=%d", slot, proto::KindName(request.kind),
              request.hwnd, int(request.op));
  uint64_t deadline = host::MonotonicMs() + uint64_t(timeoutMs);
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
    // Like SendMessage between tasks: serve others while our answer is on its way.
    WaitForMainWork(int(deadline - now), connection->fd());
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

bool Ask(unsigned slot, uint8_t id, const std::string& payload, std::string* answer,
         int timeoutMs) {
  proto::Request request;
  request.kind = proto::Kind::Service;
  request.service = id;
  request.text = payload;
  proto::Reply reply;
  bool ok = (Started() && slot == ThisSlot()) ? (reply = RunService(id, payload), true)
                                               : Exchange(slot, request, &reply, timeoutMs);
  if (!ok || !reply.ok) return false;
  if (answer) *answer = std::move(reply.text);
  return true;
}

}  // namespace win16::station
