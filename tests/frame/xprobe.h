// Looks at an X server from outside: is it up, and what is on the screen.
#pragma once
#include <cstdint>
#include <string>

namespace xprobe {

bool CanConnect(const std::string& display);
// The root window's pixel at (x, y) as 0xRRGGBB; 0xFFFFFFFF when the server cannot be reached.
uint32_t RootPixel(const std::string& display, int x, int y);

// The name of the window that the top-level window named `name` is transient for: "" when it
// is not, or when no such window exists.
std::string TransientForName(const std::string& display, const std::string& name);

}  // namespace xprobe
