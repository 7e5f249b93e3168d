#include "x11fd.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace win16::drv {

int X11ConnectionFd(SDL_Window* window, const DisplayServices& core) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  core.follow_host_display(info.info.x11.display);
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace win16::drv
