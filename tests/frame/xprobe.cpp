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

}  // namespace xprobe
