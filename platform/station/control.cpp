// Automation requests (win16ctl): asked of the process that owns the window.
#include "station/internal.h"

namespace win16::station {

namespace {

WindowInfo InfoOf(const proto::Entry& e, uint32_t pid) {
  return {e.hwnd, e.id, e.flags, int(pid), e.className, e.text};
}

bool Ack(proto::Kind kind, HWND hwnd, int32_t a = 0, int32_t b = 0, std::string text = {}) {
  proto::Request request;
  request.kind = kind;
  request.hwnd = hwnd;
  request.a = a;
  request.b = b;
  request.text = std::move(text);
  proto::Reply reply;
  return ExchangeFor(hwnd, request, &reply) && reply.ok && reply.result;
}

}  // namespace

std::vector<WindowInfo> ListWindows() {
  std::vector<WindowInfo> all;
  proto::Request request;
  request.kind = proto::Kind::List;
  std::vector<unsigned> slots = OtherSlots();
  for (unsigned slot : slots) {
    proto::Reply reply;
    if (!Exchange(slot, request, &reply) || !reply.ok) continue;
    for (const auto& e : reply.entries) all.push_back(InfoOf(e, reply.pid));
  }
  return all;
}

bool ListChildren(HWND hwnd, std::vector<WindowInfo>* children) {
  proto::Request request;
  request.kind = proto::Kind::Children;
  request.hwnd = hwnd;
  proto::Reply reply;
  if (!ExchangeFor(hwnd, request, &reply) || !reply.ok) return false;
  children->clear();
  for (const auto& e : reply.entries) children->push_back(InfoOf(e, reply.pid));
  return true;
}

bool Press(HWND hwnd, int id) { return Ack(proto::Kind::Press, hwnd, id); }
bool Click(HWND hwnd, int x, int y) { return Ack(proto::Kind::Click, hwnd, x, y); }
bool Type(HWND hwnd, const std::string& text) { return Ack(proto::Kind::Type, hwnd, 0, 0, text); }
bool Key(HWND hwnd, UINT vk) { return Ack(proto::Kind::Key, hwnd, vk); }
bool Screenshot(HWND hwnd, const std::string& path) {
  return Ack(proto::Kind::Screenshot, hwnd, 0, 0, path);
}

}  // namespace win16::station
