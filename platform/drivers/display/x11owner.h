// Owned windows on X11: the transient-for hint keeps a window above its owner.
#pragma once

struct SDL_Window;

namespace win16::drv {

// Sets the hint unless the X window already carries it: SDL may replace a window's X window
// when it first makes its framebuffer, so callers apply it again after that. False when the
// windows are not X11 windows.
bool SetX11Owner(SDL_Window* window, SDL_Window* owner);

}  // namespace win16::drv
