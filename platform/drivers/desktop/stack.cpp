#include "drivers/desktop/stack.h"

#include <algorithm>

namespace win16::drv::x11 {

namespace {

// The root of a busy desktop has a few hundred children; a client that creates more than this
// is not followed further (a press then falls back to asking the server).
constexpr size_t kMaxTops = 8192;

}  // namespace

Stack::Top* Stack::Find(Window w) {
  auto it = std::find_if(tops_.begin(), tops_.end(), [w](const Top& t) { return t.id == w; });
  return it == tops_.end() ? nullptr : &*it;
}

void Stack::Add(const Top& top) {
  Remove(top.id);
  if (tops_.size() < kMaxTops) tops_.push_back(top);
}

void Stack::Remove(Window w) {
  std::erase_if(tops_, [w](const Top& t) { return t.id == w; });
}

void Stack::Map(Window w, bool mapped) {
  if (Top* t = Find(w)) t->mapped = mapped;
}

void Stack::Configure(Window w, int x, int y, int width, int height, int border, Window above) {
  Top* t = Find(w);
  if (!t) return;
  Top moved = *t;
  moved.x = x, moved.y = y, moved.width = width, moved.height = height, moved.border = border;
  Remove(w);
  auto at = tops_.begin();
  if (above != None) {
    auto sibling =
        std::find_if(tops_.begin(), tops_.end(), [above](const Top& s) { return s.id == above; });
    at = sibling == tops_.end() ? tops_.end() : sibling + 1;
  }
  tops_.insert(at, moved);
}

void Stack::Raise(Window w, bool toTop) {
  Top* t = Find(w);
  if (!t) return;
  Top moved = *t;
  Remove(w);
  tops_.insert(toTop ? tops_.end() : tops_.begin(), moved);
}

void Stack::Move(Window w, int x, int y) {
  if (Top* t = Find(w)) t->x = x, t->y = y;
}

Window Stack::At(int x, int y) const {
  for (auto it = tops_.rbegin(); it != tops_.rend(); ++it) {
    const Top& t = *it;
    int outerW = t.width + 2 * t.border, outerH = t.height + 2 * t.border;
    if (t.mapped && x >= t.x && y >= t.y && x < t.x + outerW && y < t.y + outerH) return t.id;
  }
  return None;
}

}  // namespace win16::drv::x11
