// Xlib's errors for the platform's own X connections. A protocol error (a window that vanished
// between an event and a look at it) is recorded for the request that caused it and is never
// taken for a lost display; a lost display marks its connection broken instead of ending the
// process, and the connection can then be closed like any other.
#pragma once
#include <X11/Xlib.h>

namespace win16::drv::x11 {

// The errors of one connection: counted, the last kept.
struct ErrorRecord {
  unsigned long count = 0;
  unsigned long lastSerial = 0;  // the request that failed
  unsigned char lastCode = 0;    // BadWindow, BadMatch, ...
  bool broken = false;           // the server went away
};

// Takes `dpy`'s errors over until Release. `onLost` (may be null) runs once, from inside Xlib,
// when the connection is lost; it must not use the connection.
void Adopt(Display* dpy, void (*onLost)() = nullptr);
void Release(Display* dpy);
// The record of an adopted connection (a zero record for others).
ErrorRecord ErrorsOf(Display* dpy);
bool Broken(Display* dpy);

}  // namespace win16::drv::x11
