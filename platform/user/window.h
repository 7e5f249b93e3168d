// The window manager's records: window classes, windows, the window table and the tree of
// parents, children and owners. Everything here runs on the main thread.
//
// Coordinates: a window's `window` and `client` rectangles are kept in its parent's client
// coordinates; for top-level windows (children of the desktop) that is the screen.
// Z-order: a parent's `children` list is ordered topmost first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win16/user.h"

namespace win16::user {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  LPCSTR menuName = nullptr;  // a resource id or a pointer kept by the program
  bool global = false;        // CS_GLOBALCLASS or a system class: found from any instance
  int windows = 0;            // live windows of the class; it cannot be unregistered while > 0
  std::vector<uint8_t> extra;
};

struct Window {
  HWND hwnd = 0;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  HWND parent = 0;  // 0 for top-level windows (children of the desktop)
  HWND owner = 0;
  std::vector<HWND> children;  // topmost first
  DWORD style = 0;
  DWORD exStyle = 0;
  WORD id = 0;     // child windows: the control id
  HMENU menu = 0;  // top-level windows: the menu bar
  std::string text;
  std::vector<uint8_t> extra;

  RECT window{};  // parent client coordinates
  RECT client{};  // parent client coordinates
  RECT normal{};  // the placement SW_RESTORE brings back (parent client coordinates)
  bool restoreToMaximized = false;  // minimized from the maximized state

  // Painting.
  RECT update{};             // bounding box of the update region, client coordinates
  bool updateErase = false;  // WM_ERASEBKGND is due with the next BeginPaint
  bool ncUpdate = false;     // the frame needs WM_NCPAINT
  bool redraw = true;        // WM_SETREDRAW
  bool inPaint = false;
  unsigned validations = 0;  // BeginPaint and ValidateRect calls, to spot a WM_PAINT ignored

  // State of creation and destruction.
  bool created = false;     // WM_NCCREATE succeeded
  bool destroying = false;  // inside DestroyWindow: no new messages are synthesized for it

  // Top-level windows only: the framebuffer of the whole window (frame included) and the host
  // window that shows it.
  std::unique_ptr<gdi::Surface> surface;
  uint32_t host = 0;
  bool hostShown = false;
  bool surfaceDirty = false;  // drawn into since the last present

  // A top-level window of another program of the host desktop: no procedure (messages to it
  // return 0), no surface, no host window; the desktop driver keeps it up to date.
  bool foreign = false;
  uint64_t foreignId = 0;

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  bool IsVisibleBit() const { return (style & WS_VISIBLE) != 0; }
};

// ---- The window table
// The live local window of `hwnd`, or nullptr (0, unknown, freed or another process's).
Window* FindWindowRecord(HWND hwnd);
// The desktop: a window record of its own at a fixed shared handle, parent of all top-level
// windows of this process.
Window& Desktop();
HWND DesktopHandle();
// Enters a new window into the table and returns its handle (0 when the table is full).
HWND AddWindowRecord(std::unique_ptr<Window> window);
// Takes a window out of the table; its handle becomes invalid at once.
void RemoveWindowRecord(HWND hwnd);

// ---- Tree and z-order
// The record that holds `w` in its children list (the desktop for top-level windows).
Window& ParentRecord(const Window& w);
// Puts `hwnd` into `parent`'s children after `insertAfter` (HWND_TOP, HWND_BOTTOM or a
// sibling); an existing entry moves.
void LinkChild(Window& parent, HWND hwnd, HWND insertAfter);
void UnlinkChild(Window& parent, HWND hwnd);
// The top-level window that contains `hwnd` (itself when top-level), or 0.
HWND TopLevelOf(HWND hwnd);
// True when `hwnd` and all its ancestors have WS_VISIBLE.
bool IsReallyVisible(const Window& w);
// Calls `f(hwnd)` for `root` and then each descendant, parents before children, topmost first.
template <typename F>
void ForEachInTree(HWND root, F&& f);

// ---- Geometry
// The screen position of the top-left corner of `w`'s client area / window rectangle.
POINT ClientOriginOnScreen(const Window& w);
POINT WindowOriginOnScreen(const Window& w);
// `w`'s window and client rectangles in screen coordinates.
RECT WindowRectOnScreen(const Window& w);
RECT ClientRectOnScreen(const Window& w);
// Converts a screen rectangle to the coordinates of `w`'s top-level surface.
RECT ScreenToSurface(const Window& topLevel, RECT screen);

// ---- Helpers for every entry point
// Sends a message to a window of this process (no hooks, no foreign routing).
LRESULT SendLocal(Window& w, UINT message, WPARAM wParam, LPARAM lParam);

template <typename F>
void ForEachInTree(HWND root, F&& f) {
  Window* w = FindWindowRecord(root);
  if (!w) return;
  f(root);
  std::vector<HWND> kids = w->children;  // f may destroy or reorder children
  for (HWND child : kids) ForEachInTree(child, f);
}

}  // namespace win16::user
