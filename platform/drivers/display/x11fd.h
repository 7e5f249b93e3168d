// The X11 connection's fd behind an SDL window (Xlib's macros stay out of the driver).
#pragma once

#include "drivers/display.h"

struct SDL_Window;

namespace win16::drv {

// -1 when the window is not on X11. The core follows that connection from then on: losing it
// ends the desktop session, as the X server going away does.
int X11ConnectionFd(SDL_Window* window, const DisplayServices& core);

}  // namespace win16::drv
