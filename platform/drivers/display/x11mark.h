// Marks an SDL window as one of the platform's own on X11, so desktop drivers leave it alone.
#pragma once

#include "drivers/display.h"

struct SDL_Window;

namespace win16::drv {

void MarkOwnWindow(SDL_Window* window, const DisplayServices& core);

}  // namespace win16::drv
