#include "x11mark.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace win16::drv {

void MarkOwnWindow(SDL_Window* window, const DisplayServices& core) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    core.mark_own_window(info.info.x11.display, info.info.x11.window);
}

}  // namespace win16::drv
