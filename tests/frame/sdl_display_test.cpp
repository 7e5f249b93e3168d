// The SDL display on a real X server (Xvfb): a window shows what was presented, and keys typed
// with xdotool arrive as Windows key codes, announced by the event fd.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drivers/display.h"
#include "support/testenv.h"
#include "xprobe.h"

using namespace win16::drv;

namespace {

class Xvfb {
 public:
  Xvfb() {
    for (int n = 140 + getpid() % 50; n < 240 && pid_ <= 0; ++n) {
      if (testenv::FileExists("/tmp/.X11-unix/X" + std::to_string(n)) ||
          testenv::FileExists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      std::string name = ":" + std::to_string(n);
      pid_t pid = fork();
      if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid < 0) return;
      bool up = testenv::WaitFor(
          [&] { return xprobe::CanConnect(name) || waitpid(pid, nullptr, WNOHANG) == pid; }, 5000);
      if (up && waitpid(pid, nullptr, WNOHANG) == 0) {
        pid_ = pid;
        name_ = name;
      } else {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

int RunTool(const std::vector<std::string>& args, const std::string& display) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads events, sleeping on the event fd, until `want` is true or 5 s pass.
template <typename F>
bool PumpUntil(F&& want) {
  for (int rounds = 0; rounds < 100; ++rounds) {
    DisplayEvent e;
    while (kSdlDisplay.poll_event(&e))
      if (want(e)) return true;
    pollfd p{kSdlDisplay.event_fd(), POLLIN, 0};
    poll(&p, 1, 50);
  }
  return false;
}

}  // namespace

TEST(SdlDisplay, PresentsAndReportsKeys) {
  Xvfb x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb could not start";
  testenv::ScopedEnv display("DISPLAY", x.name().c_str());
  testenv::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  testenv::ScopedEnv video("SDL_VIDEODRIVER", "x11");
  ASSERT_TRUE(kSdlDisplay.bootstrap({}));
  int sw = 0, sh = 0;
  kSdlDisplay.screen_size(&sw, &sh);
  EXPECT_EQ(sw, 800);
  EXPECT_EQ(sh, 600);

  EXPECT_EQ(kSdlDisplay.event_fd(), -1);
  uint32_t id = kSdlDisplay.create_window(100, 80, 200, 120, false, "test");
  ASSERT_NE(id, 0u);
  EXPECT_GE(kSdlDisplay.event_fd(), 0);
  kSdlDisplay.show(id, true, true);
  PumpUntil([&](const DisplayEvent& e) { return e.type == DisplayEvent::Expose; });

  std::vector<uint32_t> fb(200 * 120, 0x000080);  // navy, with one red pixel row at the top
  for (int i = 0; i < 200; ++i) fb[i] = 0xFF0000;
  kSdlDisplay.present(id, fb.data(), 200, 120, 200);
  EXPECT_TRUE(
      testenv::WaitFor([&] { return xprobe::RootPixel(x.name(), 150, 130) == 0x000080; }, 3000))
      << std::hex << xprobe::RootPixel(x.name(), 150, 130);
  EXPECT_EQ(xprobe::RootPixel(x.name(), 150, 80), 0xFF0000u);
  // Presented through the window surface: no OpenGL (and with it LLVM) in the process.
  for (const char* gl : {"libGL", "libEGL", "LLVM", "_dri.so"})
    EXPECT_EQ(testenv::ReadFile("/proc/self/maps").find(gl), std::string::npos) << gl;

  // Without a window manager the keyboard follows the pointer.
  ASSERT_EQ(RunTool({"xdotool", "mousemove", "160", "140"}, x.name()), 0);
  ASSERT_EQ(RunTool({"xdotool", "key", "a", "Right", "Delete"}, x.name()), 0);
  struct Want {
    uint16_t vk, scan;
    bool extended;
  } want[] = {{'A', 0x1E, false}, {0x27, 0x4D, true}, {0x2E, 0x53, true}};
  size_t next = 0;
  bool sawText = false, sawMove = false;
  PumpUntil([&](const DisplayEvent& e) {
    if (e.type == DisplayEvent::MouseMove && e.x == 160 && e.y == 140) sawMove = true;
    if (e.type == DisplayEvent::Text && std::string(e.text) == "a") sawText = true;
    if (e.type == DisplayEvent::Key && e.down && next < std::size(want)) {
      EXPECT_EQ(e.window, id);
      EXPECT_EQ(e.vk, want[next].vk);
      EXPECT_EQ(e.scan, want[next].scan);
      EXPECT_EQ(e.extended, want[next].extended) << "vk " << e.vk;
      ++next;
    }
    return next == std::size(want) && sawText;
  });
  EXPECT_EQ(next, std::size(want));
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(sawMove);

  ASSERT_EQ(RunTool({"xdotool", "click", "3"}, x.name()), 0);
  bool sawPress = false;
  PumpUntil([&](const DisplayEvent& e) {
    if (e.type == DisplayEvent::MouseButton && e.down) {
      EXPECT_EQ(e.button, 3);
      EXPECT_EQ(e.x, 160);
      EXPECT_EQ(e.y, 140);
      sawPress = true;
    }
    return sawPress;
  });
  EXPECT_TRUE(sawPress);

  int mx = 0, my = 0;
  kSdlDisplay.mouse_position(&mx, &my);
  EXPECT_EQ(mx, 160);
  EXPECT_EQ(my, 140);

  // Idle: once drained, the fd stays quiet, so nothing has to poll.
  DisplayEvent e;
  while (kSdlDisplay.poll_event(&e)) {
  }
  pollfd idle{kSdlDisplay.event_fd(), POLLIN, 0};
  EXPECT_EQ(poll(&idle, 1, 300), 0);

  kSdlDisplay.destroy_window(id);

  // An owned window is transient for its owner (the window manager keeps it above), also
  // after the first present, which may give it a new X window. Here rather than in a test of
  // its own: SDL's video does not start reliably twice in one process.
  ASSERT_NE(kSdlDisplay.set_owner, nullptr);
  uint32_t owner = kSdlDisplay.create_window(50, 50, 300, 200, false, "owner");
  uint32_t owned = kSdlDisplay.create_window(80, 80, 120, 100, false, "owned");
  ASSERT_TRUE(owner && owned);
  kSdlDisplay.set_owner(owned, owner);
  std::vector<uint32_t> grey(300 * 200, 0xC0C0C0);
  for (uint32_t w : {owner, owned}) {
    kSdlDisplay.show(w, true, true);
    kSdlDisplay.present(w, grey.data(), w == owner ? 300 : 120, w == owner ? 200 : 100, 300);
  }
  EXPECT_TRUE(testenv::WaitFor(
      [&] { return xprobe::TransientForName(x.name(), "owned") == "owner"; }, 3000))
      << "\"" << xprobe::TransientForName(x.name(), "owned") << "\"";
  EXPECT_EQ(xprobe::TransientForName(x.name(), "owner"), "");
  kSdlDisplay.destroy_window(owned);
  kSdlDisplay.destroy_window(owner);

  // A popup (a menu, a combo box's dropped list) takes the keyboard while it shows, but the
  // window it drops from stays the active one, and has the keyboard back once it goes.
  ASSERT_EQ(RunTool({"xdotool", "mousemove", "790", "590"}, x.name()), 0);
  uint32_t main = kSdlDisplay.create_window(300, 300, 200, 100, false, "main");
  uint32_t popup = kSdlDisplay.create_window(300, 400, 200, 80, true, "popup");
  ASSERT_TRUE(main && popup);
  kSdlDisplay.show(main, true, true);
  PumpUntil(
      [&](const DisplayEvent& e) { return e.type == DisplayEvent::Activate && e.window == main; });
  kSdlDisplay.show(popup, true, false);
  kSdlDisplay.present(popup, grey.data(), 200, 80, 300);
  ASSERT_EQ(RunTool({"xdotool", "key", "c"}, x.name()), 0);
  std::vector<DisplayEvent> seen;
  PumpUntil([&](const DisplayEvent& e) {
    if (e.type == DisplayEvent::Activate) seen.push_back(e);
    return e.type == DisplayEvent::Key && !e.down;
  });
  EXPECT_TRUE(seen.empty()) << "activation changed: window " << seen[0].window << " "
                            << seen[0].down;
  kSdlDisplay.destroy_window(popup);
  ASSERT_EQ(RunTool({"xdotool", "key", "b"}, x.name()), 0);
  uint32_t keyWindow = 0;
  PumpUntil([&](const DisplayEvent& e) {
    if (e.type == DisplayEvent::Key && e.down && e.vk == 'B') keyWindow = e.window;
    return keyWindow != 0;
  });
  EXPECT_EQ(keyWindow, main);
  kSdlDisplay.destroy_window(main);
  kSdlDisplay.quit();
}
