// Chooses the desktop driver by WIN16_DESKTOP (x11, none; default x11). Starting it is
// FollowForeignDesktop's business, when the first system-wide hook asks for other programs.
#include "drivers/desktop.h"
#include "drivers/driver.h"
#include "drivers/host.h"

namespace win16::drv {
namespace {

// The first is the default; the last watches nothing.
const DesktopDriver* const kDesktops[] = {&kX11Desktop, &kNoDesktop};

DesktopDriver Choose() {
  DriverChoice choice = ParseDriverChoice(host::Env("WIN16_DESKTOP"), kDesktops[0]->name);
  const DesktopDriver* driver = FindDriver<DesktopDriver>(kDesktops, choice.name);
  if (!driver) {
    SayChoice("desktop driver off: WIN16_DESKTOP names no known driver (x11, none)");
    driver = kDesktops[std::size(kDesktops) - 1];
  }
  return Completed(*driver);
}

}  // namespace

DesktopDriver Completed(const DesktopDriver& driver) {
  DesktopDriver d = driver;
  FillDefault(d.bootstrap, [] { return false; });
  FillDefault(d.stop, [] {});
  FillDefault(d.fd, [] { return -1; });
  FillDefault(d.pump, [](std::vector<DesktopEvent>*) { return -1; });
  FillDefault(d.input_fd, [] { return -1; });
  FillDefault(d.pump_input, [](std::vector<DesktopEvent>*) { return -1; });
  FillDefault(d.follow_host_display, [](void*) {});
  FillDefault(d.host_display_lost, [] { return false; });
  FillDefault(d.mark_own_window, [](void*, unsigned long) {});
  return d;
}

const DesktopDriver& Desktop() {
  static const DesktopDriver driver = Choose();
  return driver;
}

}  // namespace win16::drv
