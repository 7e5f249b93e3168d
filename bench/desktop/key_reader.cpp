// Reads every key press and release of the X server through XRecord and does nothing else: the
// least any program that reacts to both must do. The desktop bench runs it beside tinko and
// bucklespring, so their CPU per key press can be set against this floor.
#include <X11/Xlib.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include <cstdio>

namespace {

void Drop(XPointer, XRecordInterceptData* data) { XRecordFreeData(data); }

}  // namespace

int main() {
  Display* control = XOpenDisplay(nullptr);
  Display* data = XOpenDisplay(nullptr);
  if (!control || !data) {
    std::fprintf(stderr, "key_reader: cannot open the display\n");
    return 1;
  }
  XRecordRange* range = XRecordAllocRange();
  range->device_events.first = KeyPress;
  range->device_events.last = KeyRelease;
  XRecordClientSpec clients = XRecordAllClients;
  XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
  XSync(control, False);
  if (!context || !XRecordEnableContextAsync(data, context, Drop, nullptr)) {
    std::fprintf(stderr, "key_reader: no XRecord\n");
    return 1;
  }
  pollfd fd = {ConnectionNumber(data), POLLIN, 0};
  while (poll(&fd, 1, -1) >= 0) XRecordProcessReplies(data);
  return 0;
}
