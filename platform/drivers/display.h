// The display driver contract: host windows that show a top-level window's framebuffer, and
// the keyboard and mouse events of those windows. USER owns all policy (painting, the frame,
// hit testing, messages); a driver only mirrors windows on the host and reports input.
// The shape every driver follows is in drivers/driver.h.
#pragma once
#include <cstdint>

namespace win16::drv {

struct DisplayEvent {
  enum Type : uint8_t {
    None,
    MouseMove,    // x, y
    MouseButton,  // x, y, button (1 left, 2 middle, 3 right), down
    Wheel,        // x, y, delta (+1 away from the user)
    Key,          // vk, scan, extended, down, repeat
    Text,         // text: UTF-8 of one typed character (after the Key that made it)
    Close,        // the host asks to close the window (window manager's close)
    Expose,       // the host lost the window's pixels: present again
    Activate,     // the window got (down) or lost (!down) the host's keyboard focus
    Minimized,    // the host minimized the window (taskbar), down=true; restored: down=false
    Moved,        // the host moved the window: x, y is its new top-left
  } type = None;
  uint32_t window = 0;  // the id create_window returned
  int x = 0, y = 0;     // screen coordinates
  int button = 0;
  int delta = 0;
  bool down = false;
  bool repeat = false;
  bool extended = false;
  uint16_t vk = 0;    // Windows virtual-key code
  uint16_t scan = 0;  // scan code (set 1, as Windows reports it)
  char text[8] = {};
};

// Cursor shapes, in the order of the IDC_ resources.
enum class CursorShape : uint8_t {
  Arrow,
  IBeam,
  Wait,
  Cross,
  UpArrow,
  Size,
  SizeNWSE,
  SizeNESW,
  SizeWE,
  SizeNS
};

// What the core does for a display driver, wired to the desktop driver: a driver never calls
// another. The members default to doing nothing, as for a host without a desktop to watch.
struct DisplayServices {
  // The host display connection (an X11 `Display*`) behind the windows, once there is one:
  // its protocol errors are not fatal, and losing it ends the desktop session.
  void (*follow_host_display)(void* xDisplay) = [](void*) {};
  bool (*host_display_lost)() = [] { return false; };
  // Marks a host window of the platform's own so that desktop drivers leave it alone.
  void (*mark_own_window)(void* xDisplay, unsigned long xWindow) = [](void*, unsigned long) {};
};

// Operations a driver leaves out do nothing (USER fills them in; see Completed).
struct DisplayDriver {
  const char* name = nullptr;
  bool (*bootstrap)(const DisplayServices& core) = nullptr;  // false: this driver cannot run here
  void (*quit)() = nullptr;
  void (*screen_size)(int* width, int* height) = nullptr;
  // A host window for a top-level window; popup windows (menus, tooltips) are kept off the
  // taskbar. Returns 0 on failure. Windows start hidden.
  uint32_t (*create_window)(int x, int y, int width, int height, bool popup,
                            const char* title) = nullptr;
  void (*destroy_window)(uint32_t id) = nullptr;
  void (*set_geometry)(uint32_t id, int x, int y, int width, int height) = nullptr;
  void (*show)(uint32_t id, bool visible, bool activate) = nullptr;
  // To the host's taskbar; restoring is show(id, true, ...).
  void (*minimize)(uint32_t id) = nullptr;
  void (*raise)(uint32_t id) = nullptr;
  void (*set_title)(uint32_t id, const char* title) = nullptr;
  // 32x32 pixels 0xAARRGGBB for the host's taskbar.
  void (*set_icon)(uint32_t id, const uint32_t* pixels, int width, int height) = nullptr;
  // Copies the window's framebuffer (0x00RRGGBB, stride in pixels) to the host window.
  void (*present)(uint32_t id, const uint32_t* pixels, int width, int height, int stride) = nullptr;
  void (*set_cursor)(CursorShape shape) = nullptr;
  void (*capture_mouse)(bool on) = nullptr;
  void (*mouse_position)(int* x, int* y) = nullptr;  // screen coordinates
  // A file descriptor that becomes readable when host events wait, or -1 (then USER polls
  // poll_event before sleeping and after each wake).
  int (*event_fd)() = nullptr;
  bool (*poll_event)(DisplayEvent* event) = nullptr;
  // Keeps window `id` above window `owner` (an owned window, such as a dialog, above its
  // owner), where the host has such a notion.
  void (*set_owner)(uint32_t id, uint32_t owner) = nullptr;
  // Whether events may wait that the fd no longer shows (the host read them while answering
  // requests): only then is poll_event worth calling before a sleep.
  bool (*holds_events)() = nullptr;
};

// USER's choice, by WIN16_DISPLAY (sdl, headless; default sdl); without a usable display,
// headless, said once on stderr. Every operation is there.
const DisplayDriver& Display();
// `driver` with each operation it left out doing nothing.
DisplayDriver Completed(const DisplayDriver& driver);

extern const DisplayDriver kSdlDisplay;
extern const DisplayDriver kHeadlessDisplay;

}  // namespace win16::drv
