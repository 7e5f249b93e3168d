// The window station: one desktop for every platform process of a user. Each process claims a
// slot (the top bits of its handles, see kernel/handles.h) and answers requests about its
// windows on a Unix socket in a directory only its user can enter. USER forwards calls on
// another process's handles here; win16ctl speaks the same protocol.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win16/wintypes.h"

namespace win16::station {

// Claims a slot for this process (SetThisSlot) and starts answering requests. False when no
// station can be had (the process then runs on its own, in slot 1).
bool Start();
void Stop();

// USER operations that can be asked of another process's window.
enum class Op : uint8_t {
  IsWindow,
  IsWindowVisible,
  IsIconic,
  IsZoomed,
  BringWindowToTop,
  ShowWindow,
  SendMessage,
  PostMessage,
  GetWindowLong,
  GetWindowWord,
  GetWindow,
  GetParent,
  GetClassName,
  GetWindowText,
  GetModuleFileName,  // a = the instance handle (the window argument only routes the call)
  SetWindowPos,       // a = flags, b = MAKELONG(x, y), c = MAKELONG(cx, cy)
};

// Runs `op` on `hwnd` in the process that owns it (the slot in the handle) and returns its
// result; the text of GetClassName, GetWindowText and GetModuleFileName comes back in *text.
// *ok is false (and the result 0) when that process cannot be reached or the window is not
// there (IsWindow then answers FALSE with *ok true). Main thread only: while it waits, it runs
// the main thread's queued work.
int32_t Call(HWND hwnd, Op op, int32_t a = 0, int32_t b = 0, int32_t c = 0,
             std::string* text = nullptr, bool* ok = nullptr);

// FindWindow across the station: a top-level window of another process of this class (and
// title, when not NULL), or 0.
HWND FindElsewhere(LPCSTR className, LPCSTR windowName);

// How long a call waits for its answer. While it waits, this process keeps answering the
// requests other processes make of it, so two processes calling each other never deadlock.
// A sent message may legitimately take long (its handler can play a whole sound), so it waits
// longer; an owner that dies fails the call at once either way.
constexpr int kCallTimeoutMs = 5000;
constexpr int kSendTimeoutMs = 60000;
// A caller that must not hang with another process (a hook call) checks after this long that
// the process still serves requests at all; when it does not, the call fails, and so does every
// such call to it at once until it answers again.
constexpr int kHangCheckMs = 1000;

// Requests of other modules between processes (a hook call relayed to the process whose hook
// it is, for instance). A service runs on the main thread and returns its answer. Payloads
// and answers are cut at 4096 bytes.
using Service = std::function<std::string(const std::string& payload)>;
constexpr uint8_t kHookService = 1;   // a hook call, for the process holding a system-wide hook
constexpr uint8_t kFaultService = 2;  // a fault of another process (payload: see TellFault)
void RegisterService(uint8_t id, Service service);
void UnregisterService(uint8_t id);
// The other processes that have registered service `id`.
std::vector<unsigned> SlotsOffering(uint8_t id);
// Asks service `id` of the process in `slot`; false when that process cannot be reached or
// has no such service.
bool Ask(unsigned slot, uint8_t id, const std::string& payload, std::string* answer,
         int timeoutMs = kCallTimeoutMs, int hangCheckMs = 0);
// The slots of the other processes on the station.
std::vector<unsigned> OtherSlots();

// USER: this process's top-level windows changed (one was made or destroyed).
void WindowsChanged();
// A process that holds a system-wide CBT hook watches for processes leaving the station: each
// top-level window a departed process left behind is handed to `destroyed` (main thread), and
// stays readable (its style, owner, instance, class and module) while that runs.
void WatchDepartures(std::function<void(HWND)> destroyed);
void StopWatchingDepartures();

// Tells every other slot of the station that this process faulted with `interrupt` (0, 6 or
// 13), with this process's id (station/records.h reads the payload); those that offer
// kFaultService hear it. Safe in a signal handler: it only makes system calls on what Start
// prepared, asks nobody who offers what, and waits for nobody.
void TellFault(uint16_t interrupt);

// For automation (win16ctl): windows as another process sees them.
enum WindowFlag : uint32_t {
  kVisible = 1,
  kIconic = 2,
  kMaximized = 4,
  kEnabled = 8,
  kChecked = 16,
  kFocused = 32,
};
struct WindowInfo {
  HWND hwnd = 0;
  int id = 0;  // control id (children only)
  uint32_t flags = 0;
  int pid = 0;
  std::string className, text;
};
// Every top-level window of every process on the station, hidden ones included.
std::vector<WindowInfo> ListWindows();
// Every descendant of `hwnd`, in the order of EnumChildWindows; false when unreachable.
bool ListChildren(HWND hwnd, std::vector<WindowInfo>* children);
// Input as a user would give it. Press clicks control `id` of dialog `hwnd` at its centre (or
// sends BN_CLICKED when it is hidden); Click takes a point in hwnd's client area. False when
// the window or control does not exist or its process cannot be reached.
bool Press(HWND hwnd, int id);
bool Click(HWND hwnd, int x, int y);
bool Type(HWND hwnd, const std::string& text);
bool Key(HWND hwnd, UINT vk);
bool Screenshot(HWND hwnd, const std::string& path);
// The items of a list box and the selected one (-1: none); false when `hwnd` is no list box.
bool ListItems(HWND hwnd, std::vector<std::string>* items, int* selected);
// A user's click (clicks 1) or double click (2) on a list box item, given by its index or,
// when `text` is given, by its exact text; the item is scrolled into view first. False when
// there is no such item or the list box is disabled.
bool ClickItem(HWND hwnd, int index, const std::string* text, int clicks);

}  // namespace win16::station
