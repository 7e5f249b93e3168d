#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "drivers/display.h"
#include "drivers/display/keymap.h"
#include "support/testenv.h"

#include <SDL2/SDL_scancode.h>

using namespace win16::drv;

TEST(HeadlessDisplay, ScreenSizeFromEnvironment) {
  struct Case {
    const char* value;
    int w, h;
  } cases[] = {
      {nullptr, 1024, 768}, {"800x600", 800, 600}, {"1920x1080", 1920, 1080},
      {"800x", 1024, 768},  {"10x10", 1024, 768},  {"800x600junk", 1024, 768},
  };
  for (const Case& c : cases) {
    testenv::ScopedEnv env("WIN16_SCREEN", c.value);
    ASSERT_TRUE(kHeadlessDisplay.bootstrap({}));
    int w = 0, h = 0;
    kHeadlessDisplay.screen_size(&w, &h);
    EXPECT_EQ(w, c.w) << (c.value ? c.value : "unset");
    EXPECT_EQ(h, c.h) << (c.value ? c.value : "unset");
  }
}

// What the headless driver leaves out the core completes with operations that do nothing.
TEST(HeadlessDisplay, WindowsAreDistinctAndProduceNoEvents) {
  const DisplayDriver display = Completed(kHeadlessDisplay);
  ASSERT_TRUE(display.bootstrap({}));
  uint32_t a = display.create_window(0, 0, 100, 100, false, "a");
  uint32_t b = display.create_window(0, 0, 100, 100, true, "b");
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  uint32_t px[4] = {};
  display.present(a, px, 2, 2, 2);
  display.set_owner(b, a);
  DisplayEvent e;
  EXPECT_FALSE(display.poll_event(&e));
  EXPECT_EQ(display.event_fd(), -1);
  display.destroy_window(a);
  display.destroy_window(b);
}

// Display() decides once per process, so each choice runs in a child.
std::string ChosenDriver(const char* display, const char* x11, std::string* err) {
  int out[2], errp[2];
  if (pipe(out) != 0 || pipe(errp) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(errp[1], 2);
    if (display)
      setenv("WIN16_DISPLAY", display, 1);
    else
      unsetenv("WIN16_DISPLAY");
    if (x11)
      setenv("DISPLAY", x11, 1);
    else
      unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char* name = Display().name;
    ssize_t n = write(out[1], name, strlen(name));
    _exit(n > 0 ? 0 : 1);
  }
  close(out[1]);
  close(errp[1]);
  std::string name, text;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) name.append(buf, n);
  for (ssize_t n; (n = read(errp[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  close(out[0]);
  close(errp[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  *err = text;
  return name;
}

TEST(DisplaySelection, ByNameAndFallback) {
  std::string err;
  EXPECT_EQ(ChosenDriver("headless", ":99", &err), "headless");
  EXPECT_EQ(err, "");
  // No X server at an unused display: SDL cannot start, so headless, said once.
  EXPECT_EQ(ChosenDriver("sdl", ":87", &err), "headless");
  EXPECT_NE(err.find("headless"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(ChosenDriver(nullptr, nullptr, &err), "headless");
  EXPECT_NE(err.find("headless"), std::string::npos) << err;
}

TEST(KeyMap, VirtualKeysAndScanCodes) {
  struct Case {
    int sdl;
    bool numLock;
    uint16_t vk, scan;
    bool extended;
  } cases[] = {
      {SDL_SCANCODE_A, false, 'A', 0x1E, false},
      {SDL_SCANCODE_Z, false, 'Z', 0x2C, false},
      {SDL_SCANCODE_1, false, '1', 0x02, false},
      {SDL_SCANCODE_0, false, '0', 0x0B, false},
      {SDL_SCANCODE_F1, false, 0x70, 0x3B, false},
      {SDL_SCANCODE_F12, false, 0x7B, 0x58, false},
      {SDL_SCANCODE_RETURN, false, 0x0D, 0x1C, false},
      {SDL_SCANCODE_KP_ENTER, false, 0x0D, 0x1C, true},
      {SDL_SCANCODE_LCTRL, false, 0x11, 0x1D, false},
      {SDL_SCANCODE_RCTRL, false, 0x11, 0x1D, true},
      {SDL_SCANCODE_LALT, false, 0x12, 0x38, false},
      {SDL_SCANCODE_RALT, false, 0x12, 0x38, true},
      {SDL_SCANCODE_RSHIFT, false, 0x10, 0x36, false},
      {SDL_SCANCODE_UP, false, 0x26, 0x48, true},
      {SDL_SCANCODE_DELETE, false, 0x2E, 0x53, true},
      {SDL_SCANCODE_ESCAPE, false, 0x1B, 0x01, false},
      {SDL_SCANCODE_KP_8, true, 0x68, 0x48, false},
      {SDL_SCANCODE_KP_8, false, 0x26, 0x48, false},
      {SDL_SCANCODE_KP_DIVIDE, false, 0x6F, 0x35, true},
      {SDL_SCANCODE_SPACE, false, 0x20, 0x39, false},
      {SDL_SCANCODE_F13, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    KeyCode k = MapSdlScancode(c.sdl, c.numLock);
    EXPECT_EQ(k.vk, c.vk) << "sdl " << c.sdl;
    EXPECT_EQ(k.scan, c.scan) << "sdl " << c.sdl;
    EXPECT_EQ(k.extended, c.extended) << "sdl " << c.sdl;
  }
}
