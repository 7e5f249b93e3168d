// Chooses the display driver once: WIN16_DISPLAY names it; by default the SDL driver, falling
// back to headless (said once on stderr) when there is no display to open.
#include <cstdio>
#include <cstring>

#include "drivers/display.h"
#include "drivers/host.h"

namespace win16::drv {
namespace {

const DisplayDriver* Choose() {
  const char* wanted = host::Env("WIN16_DISPLAY");
  if (wanted && std::strcmp(wanted, "headless") == 0) {
    kHeadlessDisplay.init();
    return &kHeadlessDisplay;
  }
  if (wanted && *wanted && std::strcmp(wanted, "sdl") != 0)
    std::fprintf(stderr, "win16: unknown display driver \"%s\", trying sdl\n", wanted);
  if (kSdlDisplay.init()) return &kSdlDisplay;
  std::fprintf(stderr, "win16: no display available, using the headless display\n");
  kHeadlessDisplay.init();
  return &kHeadlessDisplay;
}

}  // namespace

const DisplayDriver& Display() {
  static const DisplayDriver* driver = Choose();
  return *driver;
}

}  // namespace win16::drv
