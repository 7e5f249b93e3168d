// The children of the root window (window-manager frames and windows without one) in stacking
// order with their geometry, kept from the root's structure events. A press is judged against
// this layout as it stood when the press happened, not as it stands when the press is read: a
// window manager may have maximized or closed the window by then.
#pragma once
#include <X11/Xlib.h>

#include <vector>

namespace win16::drv::x11 {

class Stack {
 public:
  struct Top {
    Window id = None;
    int x = 0, y = 0, width = 0, height = 0, border = 0;
    bool mapped = false;
    int own = -1;  // holds one of the platform's own windows: -1 not looked at yet
  };

  // The whole list, bottom first (as XQueryTree gives it).
  void Reset(std::vector<Top> bottomFirst) { tops_ = std::move(bottomFirst); }
  // A new child of the root, or one reparented to it: on top, as the server puts it.
  void Add(const Top& top);
  void Remove(Window w);
  void Map(Window w, bool mapped);
  // A geometry change, restacked just above `above` (None: at the bottom).
  void Configure(Window w, int x, int y, int width, int height, int border, Window above);
  void Raise(Window w, bool toTop);  // a circulation: to the top or the bottom
  void Move(Window w, int x, int y);

  Top* Find(Window w);
  // The mapped child of the root that holds the screen point, topmost first; None for none.
  Window At(int x, int y) const;
  size_t size() const { return tops_.size(); }

 private:
  std::vector<Top> tops_;  // bottom first
};

}  // namespace win16::drv::x11
