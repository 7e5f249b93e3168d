#include "xprobe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xprobe {

bool CanConnect(const std::string& display) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (d) XCloseDisplay(d);
  return d != nullptr;
}

uint32_t RootPixel(const std::string& display, int x, int y) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return 0xFFFFFFFF;
  XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  uint32_t pixel = img ? uint32_t(XGetPixel(img, 0, 0)) & 0xFFFFFF : 0xFFFFFFFF;
  if (img) XDestroyImage(img);
  XCloseDisplay(d);
  return pixel;
}

namespace {

std::string NameOf(::Display* d, Window w) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(d, w, &name) && name) out = name;
  if (name) XFree(name);
  return out;
}

}  // namespace

std::string TransientForName(const std::string& display, const std::string& name) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return "";
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  std::string out;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      Window owner = 0;
      if (NameOf(d, children[i]) == name && XGetTransientForHint(d, children[i], &owner) && owner)
        out = NameOf(d, owner);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return out;
}

}  // namespace xprobe
