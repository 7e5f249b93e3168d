// Reads the key and button events of the X server with the desktop driver's own recorder and does
// nothing else with them: the least any program that reacts to each press and release must do.
// The desktop bench runs it beside tinko and bucklespring, so their CPU per key press can be set
// against this floor.
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>

#include "drivers/desktop/record.h"

int main() {
  Display* control = XOpenDisplay(nullptr);
  if (!control) {
    std::fprintf(stderr, "key_reader: cannot open the display\n");
    return 1;
  }
  win16::drv::x11::Recorder recorder;
  if (!recorder.Start(control, nullptr)) {
    std::fprintf(stderr, "key_reader: no XRecord\n");
    return 1;
  }
  pollfd fd = {recorder.fd(), POLLIN, 0};
  while (!recorder.broken() && poll(&fd, 1, -1) >= 0) {
    recorder.Read();
    recorder.events().clear();
  }
  return 0;
}
