#include "x11owner.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <unordered_map>

namespace win16::drv {

namespace {

bool X11Of(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool SetX11Owner(SDL_Window* window, SDL_Window* owner) {
  static std::unordered_map<Window, Window> applied;
  SDL_SysWMinfo w, o;
  if (!X11Of(window, &w) || !X11Of(owner, &o)) return false;
  auto [it, added] = applied.try_emplace(w.info.x11.window, o.info.x11.window);
  if (!added && it->second == o.info.x11.window) return true;
  it->second = o.info.x11.window;
  XSetTransientForHint(w.info.x11.display, w.info.x11.window, o.info.x11.window);
  XFlush(w.info.x11.display);
  return true;
}

}  // namespace win16::drv
