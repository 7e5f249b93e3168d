// The X11 connection's fd behind an SDL window (Xlib's macros stay out of the driver), and the
// connection going away.
#pragma once

struct SDL_Window;

namespace win16::drv {

// -1 when the window is not on X11. Losing that connection from then on ends the desktop
// session, as the X server going away does.
int X11ConnectionFd(SDL_Window* window);
// The X server of the windows went away: there is nothing left to wait on.
bool X11DisplayLost();

}  // namespace win16::drv
