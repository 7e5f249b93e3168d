// Marks an SDL window as one of the platform's own on X11, so desktop drivers leave it alone.
#pragma once

struct SDL_Window;

namespace win16::drv {

void MarkOwnWindow(SDL_Window* window);

}  // namespace win16::drv
