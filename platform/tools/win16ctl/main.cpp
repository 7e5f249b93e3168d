// win16ctl: drives the platform programs of this user over the window station, for tests and
// scripts. To understand everything else, start reading main().
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "format.h"
#include "names.h"
#include "station/station.h"
#include "windows.h"

namespace {

using namespace win16::station;
using Args = std::vector<std::string>;

constexpr int kOk = 0, kNotFound = 1, kUsage = 2;

struct UsageError {
  std::string message;
};
struct NotFound {
  std::string message;
};

int64_t Number(const std::string& token, int64_t min, int64_t max, const char* what) {
  auto v = win16ctl::ParseNumber(token);
  if (!v || *v < min || *v > max) throw UsageError{"bad " + std::string(what) + ": " + token};
  return *v;
}

// A top-level window given as a handle (0x hex or decimal) or as a class name; 0 when there
// is none.
HWND LookupTop(const std::string& token) {
  if (token.empty()) throw UsageError{"empty window"};
  if (isdigit(uint8_t(token[0]))) {
    HWND hwnd = HWND(Number(token, 1, 0xFFFF, "window handle"));
    return Call(hwnd, Op::IsWindow) ? hwnd : 0;
  }
  return FindElsewhere(token.c_str(), nullptr);
}

// PARENT:ID names the descendant of PARENT with that control id.
HWND Lookup(const std::string& token) {
  size_t colon = token.rfind(':');
  if (colon == std::string::npos || colon + 1 == token.size()) return LookupTop(token);
  auto id = win16ctl::ParseNumber(token.substr(colon + 1));
  if (!id) return LookupTop(token);
  HWND parent = LookupTop(token.substr(0, colon));
  std::vector<WindowInfo> children;
  if (!parent || !ListChildren(parent, &children)) return 0;
  for (const auto& w : children)
    if (w.id == int(int16_t(*id))) return w.hwnd;
  return 0;
}

HWND Window(const std::string& token) {
  if (OtherSlots().empty()) throw NotFound{"no platform program is running"};
  HWND hwnd = Lookup(token);
  if (!hwnd) throw NotFound{"no window " + token};
  return hwnd;
}

void Require(bool done, const std::string& what) {
  if (!done) throw NotFound{what + " failed"};
}

int List(const Args&) {
  if (OtherSlots().empty()) throw NotFound{"no platform program is running"};
  for (const auto& w : ListWindows()) printf("%s\n", win16ctl::TopLevelLine(w).c_str());
  return kOk;
}

// Arguments are checked before the window is looked for: a usage error is one whatever runs.
int Message(const Args& a, bool send) {
  UINT message = UINT(Number(a[1], 0, 0xFFFF, "message"));
  WPARAM wParam = a.size() > 2 ? WPARAM(Number(a[2], -32768, 0xFFFF, "wParam")) : 0;
  int32_t lParam = a.size() > 3 ? int32_t(Number(a[3], INT32_MIN, UINT32_MAX, "lParam")) : 0;
  HWND hwnd = Window(a[0]);
  bool ok = false;
  int32_t result =
      Call(hwnd, send ? Op::SendMessage : Op::PostMessage, message, wParam, lParam, nullptr, &ok);
  if (!ok) throw NotFound{"window " + a[0] + " did not answer"};
  if (send)
    printf("%d\n", result);
  else
    Require(result != 0, "PostMessage");
  return kOk;
}

int Send(const Args& a) { return Message(a, true); }
int Post(const Args& a) { return Message(a, false); }

int Children(const Args& a) {
  std::vector<WindowInfo> children;
  Require(ListChildren(Window(a[0]), &children), "listing the children");
  for (const auto& w : children) printf("%s\n", win16ctl::ChildLine(w).c_str());
  return kOk;
}

int PressCmd(const Args& a) {
  int id = int(Number(a[1], -32768, 0xFFFF, "control id"));
  HWND hwnd = Window(a[0]);
  // The control may sit in a dialog inside the window (a dialog-based main window): press it there.
  std::vector<WindowInfo> children;
  if (ListChildren(hwnd, &children))
    for (const auto& w : children)
      if (w.id == int(int16_t(id))) {
        if (HWND parent = HWND(Call(w.hwnd, Op::GetParent))) hwnd = parent;
        break;
      }
  Require(Press(hwnd, id), "pressing " + a[1]);
  return kOk;
}

int ClickCmd(const Args& a) {
  int x = int(Number(a[1], -32768, 32767, "x")), y = int(Number(a[2], -32768, 32767, "y"));
  Require(Click(Window(a[0]), x, y), "clicking");
  return kOk;
}

int TypeCmd(const Args& a) {
  Require(Type(Window(a[0]), a[1]), "typing");
  return kOk;
}

int KeyCmd(const Args& a) {
  UINT vk = UINT(Number(a[1], 1, 0xFF, "virtual key"));
  Require(Key(Window(a[0]), vk), "pressing the key");
  return kOk;
}

int ScreenshotCmd(const Args& a) {
  // The owning process writes the file: give it a path that does not depend on its directory.
  std::string path = std::filesystem::absolute(a[1]).string();
  Require(Screenshot(Window(a[0]), path), "saving " + path);
  return kOk;
}

int Items(const Args& a) {
  std::vector<std::string> items;
  int selected = -1;
  Require(ListItems(Window(a[0]), &items, &selected), "listing the items of " + a[0]);
  for (size_t i = 0; i < items.size(); ++i)
    printf("%s%s\n", int(i) == selected ? "* " : "  ", items[i].c_str());
  return kOk;
}

// ITEM is an index, or else the item's exact text.
int ClickItemCmd(const Args& a, int clicks) {
  const std::string& item = a[1];
  bool isIndex = !item.empty() && item.find_first_not_of("0123456789") == std::string::npos;
  int index = isIndex ? int(Number(item, 0, 32767, "item index")) : -1;
  Require(ClickItem(Window(a[0]), index, isIndex ? nullptr : &item, clicks),
          (clicks == 2 ? "double-clicking " : "selecting ") + item);
  return kOk;
}

int Select(const Args& a) { return ClickItemCmd(a, 1); }
int DoubleClick(const Args& a) { return ClickItemCmd(a, 2); }

int Wait(const Args& a) {
  if (a[0].empty()) throw UsageError{"empty window"};
  int64_t timeoutMs = a.size() > 1 ? Number(a[1], 0, INT32_MAX, "timeout") : 10000;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (!OtherSlots().empty() && Lookup(a[0])) return kOk;
    if (std::chrono::steady_clock::now() >= deadline) throw NotFound{"no window " + a[0]};
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

struct Command {
  const char* name;
  size_t minArgs, maxArgs;
  int (*run)(const Args&);
  const char* usage;
};

const Command kCommands[] = {
    {"list", 0, 0, List, "list"},
    {"send", 2, 4, Send, "send WINDOW MESSAGE [WPARAM [LPARAM]]"},
    {"post", 2, 4, Post, "post WINDOW MESSAGE [WPARAM [LPARAM]]"},
    {"children", 1, 1, Children, "children WINDOW"},
    {"press", 2, 2, PressCmd, "press WINDOW ID"},
    {"click", 3, 3, ClickCmd, "click WINDOW X Y"},
    {"type", 2, 2, TypeCmd, "type WINDOW TEXT"},
    {"key", 2, 2, KeyCmd, "key WINDOW VK"},
    {"screenshot", 2, 2, ScreenshotCmd, "screenshot WINDOW FILE.png"},
    {"wait", 1, 2, Wait, "wait WINDOW [TIMEOUT_MS]"},
    {"items", 1, 1, Items, "items LISTBOX"},
    {"select", 2, 2, Select, "select LISTBOX ITEM"},
    {"dblclick", 2, 2, DoubleClick, "dblclick LISTBOX ITEM"},
};

int Usage() {
  fprintf(stderr, "usage: win16ctl COMMAND ARGS...\n");
  for (const Command& c : kCommands) fprintf(stderr, "  win16ctl %s\n", c.usage);
  fprintf(stderr,
          "WINDOW is a handle (0x hex or decimal), a class name, or PARENT:ID for the\n"
          "control of that id inside PARENT (MyClass:202); ITEM is an index or an\n"
          "item's exact text; numbers are decimal, 0x hex or names such as WM_CLOSE,\n"
          "SC_RESTORE, SW_SHOW, VK_RETURN.\n");
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string name = argv[1];
  Args args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    if (args.size() < c.minArgs || args.size() > c.maxArgs) {
      fprintf(stderr, "usage: win16ctl %s\n", c.usage);
      return kUsage;
    }
    try {
      return c.run(args);
    } catch (const UsageError& e) {
      fprintf(stderr, "win16ctl: %s\n", e.message.c_str());
      return kUsage;
    } catch (const NotFound& e) {
      fprintf(stderr, "win16ctl: %s\n", e.message.c_str());
      return kNotFound;
    }
  }
  if (name == "-h" || name == "--help" || name == "help") {
    Usage();
    return kOk;
  }
  fprintf(stderr, "win16ctl: unknown command %s\n", name.c_str());
  return Usage();
}
