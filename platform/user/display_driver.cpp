// Chooses the display driver once: WIN16_DISPLAY names it; by default the SDL driver, falling
// back to headless (said once on stderr) when there is no display to open. The display's host
// connection is followed by the desktop driver, wired here.
#include <string>

#include "drivers/desktop.h"
#include "drivers/display.h"
#include "drivers/driver.h"
#include "drivers/host.h"

namespace win16::drv {
namespace {

// The first is the default; the last always starts.
const DisplayDriver* const kDisplays[] = {&kSdlDisplay, &kHeadlessDisplay};

DisplayServices Services() {
  const DesktopDriver& desktop = Desktop();
  DisplayServices core;
  core.follow_host_display = desktop.follow_host_display;
  core.host_display_lost = desktop.host_display_lost;
  core.mark_own_window = desktop.mark_own_window;
  return core;
}

DisplayDriver Choose() {
  DriverChoice choice = ParseDriverChoice(host::Env("WIN16_DISPLAY"), kDisplays[0]->name);
  const DisplayDriver* driver = FindDriver<DisplayDriver>(kDisplays, choice.name);
  if (!driver) {
    SayChoice("unknown display driver \"" + choice.name + "\", trying " + kDisplays[0]->name);
    driver = kDisplays[0];
  }
  const DisplayDriver* fallback = kDisplays[std::size(kDisplays) - 1];
  if (!driver->bootstrap(Services())) {
    SayChoice(std::string("no display available, using the ") + fallback->name + " display");
    driver = fallback;
    driver->bootstrap(Services());
  }
  return Completed(*driver);
}

}  // namespace

DisplayDriver Completed(const DisplayDriver& driver) {
  DisplayDriver d = driver;
  FillDefault(d.bootstrap, [](const DisplayServices&) { return true; });
  FillDefault(d.quit, [] {});
  FillDefault(d.screen_size, [](int* width, int* height) { *width = 1024, *height = 768; });
  FillDefault(d.create_window, [](int, int, int, int, bool, const char*) { return uint32_t(0); });
  FillDefault(d.destroy_window, [](uint32_t) {});
  FillDefault(d.set_geometry, [](uint32_t, int, int, int, int) {});
  FillDefault(d.show, [](uint32_t, bool, bool) {});
  FillDefault(d.minimize, [](uint32_t) {});
  FillDefault(d.raise, [](uint32_t) {});
  FillDefault(d.set_title, [](uint32_t, const char*) {});
  FillDefault(d.set_icon, [](uint32_t, const uint32_t*, int, int) {});
  FillDefault(d.present, [](uint32_t, const uint32_t*, int, int, int) {});
  FillDefault(d.set_cursor, [](CursorShape) {});
  FillDefault(d.capture_mouse, [](bool) {});
  FillDefault(d.mouse_position, [](int* x, int* y) { *x = *y = 0; });
  FillDefault(d.event_fd, [] { return -1; });
  FillDefault(d.poll_event, [](DisplayEvent*) { return false; });
  FillDefault(d.set_owner, [](uint32_t, uint32_t) {});
  FillDefault(d.holds_events, [] { return true; });
  return d;
}

const DisplayDriver& Display() {
  static const DisplayDriver driver = Choose();
  return driver;
}

}  // namespace win16::drv
