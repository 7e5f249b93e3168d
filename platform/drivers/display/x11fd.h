// The X11 connection's fd behind an SDL window (Xlib's macros stay out of the driver).
#pragma once

struct SDL_Window;

namespace win16::drv {

// -1 when the window is not on X11.
int X11ConnectionFd(SDL_Window* window);

}  // namespace win16::drv
