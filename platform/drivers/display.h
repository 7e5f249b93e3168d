// The display driver contract: host windows that show a top-level window's framebuffer, and
// the keyboard and mouse events of those windows. USER owns all policy (painting, the frame,
// hit testing, messages); a driver only mirrors windows on the host and reports input.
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
  uint16_t vk = 0;      // Windows virtual-key code
  uint16_t scan = 0;    // scan code (set 1, as Windows reports it)
  char text[8] = {};
};

// Cursor shapes, in the order of the IDC_ resources.
enum class CursorShape : uint8_t { Arrow, IBeam, Wait, Cross, UpArrow, Size, SizeNWSE, SizeNESW, SizeWE, SizeNS };

struct DisplayDriver {
  const char* name;
  bool (*init)();  // false: this driver cannot run here
  void (*quit)();
  void (*screen_size)(int* width, int* height);
  // A host window for a top-level window; popup windows (menus, tooltips) are kept off the
  // taskbar. Returns 0 on failure. Windows start hidden.
  uint32_t (*create_window)(int x, int y, int width, int height, bool popup, const char* title);
  void (*destroy_window)(uint32_t id);
  void (*set_geometry)(uint32_t id, int x, int y, int width, int height);
  void (*show)(uint32_t id, bool visible, bool activate);
  void (*minimize)(uint32_t id);  // to the host's taskbar; restoring is show(id, true, ...)
  void (*raise)(uint32_t id);
  void (*set_title)(uint32_t id, const char* title);
  // 32x32 pixels 0xAARRGGBB for the host's taskbar.
  void (*set_icon)(uint32_t id, const uint32_t* pixels, int width, int height);
  // Copies the window's framebuffer (0x00RRGGBB, stride in pixels) to the host window.
  void (*present)(uint32_t id, const uint32_t* pixels, int width, int height, int stride);
  void (*set_cursor)(CursorShape shape);
  void (*capture_mouse)(bool on);
  void (*mouse_position)(int* x, int* y);  // screen coordinates
  // A file descriptor that becomes readable when host events wait, or -1 (then USER polls
  // poll_event before sleeping and after each wake).
  int (*event_fd)();
  bool (*poll_event)(DisplayEvent* event);
  // Keeps window `id` above window `owner` (an owned window, such as a dialog, above its
  // owner). Null where the host has no such notion.
  void (*set_owner)(uint32_t id, uint32_t owner);
  // Whether events may wait that the fd no longer shows (the host read them while answering
  // requests): only then is poll_event worth calling before a sleep. Null: always.
  bool (*holds_events)();
};

// The driver chosen by WIN16_DISPLAY (sdl, headless); without a usable display, headless,
// said once on stderr. Never null.
const DisplayDriver& Display();

extern const DisplayDriver kSdlDisplay;
extern const DisplayDriver kHeadlessDisplay;

}  // namespace win16::drv
