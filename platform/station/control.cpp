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

// The items come in pages that fit a frame; the reply's result is the item count.
bool ListItems(HWND hwnd, std::vector<std::string>* items, int* selected) {
  items->clear();
  *selected = -1;
  for (;;) {
    proto::Request request;
    request.kind = proto::Kind::Items;
    request.hwnd = hwnd;
    request.a = int32_t(items->size());
    proto::Reply reply;
    if (!ExchangeFor(hwnd, request, &reply) || !reply.ok) return false;
    for (const auto& e : reply.entries) {
      if (e.flags & kChecked) *selected = e.id;
      items->push_back(e.text);
    }
    if (items->size() >= size_t(reply.result) || reply.entries.empty()) return true;
  }
}

bool ClickItem(HWND hwnd, int index, const std::string* text, int clicks) {
  proto::Request request;
  request.kind = proto::Kind::SelectItem;
  request.hwnd = hwnd;
  request.a = index;
  request.b = clicks;
  if (text) {
    request.hasText = true;
    request.text = *text;
  }
  proto::Reply reply;
  return ExchangeFor(hwnd, request, &reply) && reply.ok && reply.result;
}

}  // namespace win16::station
