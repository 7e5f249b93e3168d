#include "lists.h"

#include <cstdio>

#include "names.h"
#include "station/station.h"
#include "windows.h"

namespace win16ctl {

using namespace win16::station;

const char* const kListUsage[] = {"items LIST", "select LIST ITEM", "dblclick LIST ITEM", nullptr};

namespace {

HWND TopLevel(const std::string& token) {
  if (token.empty()) return 0;
  if (isdigit(uint8_t(token[0]))) {
    auto v = ParseNumber(token);
    if (!v || *v < 1 || *v > 0xFFFF) return 0;
    return Call(HWND(*v), Op::IsWindow) ? HWND(*v) : 0;
  }
  return FindElsewhere(token.c_str(), nullptr);
}

// A handle, a class name, or PARENT:ID.
HWND Control(const std::string& token) {
  size_t colon = token.rfind(':');
  auto id = colon == std::string::npos ? std::nullopt : ParseNumber(token.substr(colon + 1));
  if (!id) return TopLevel(token);
  HWND parent = TopLevel(token.substr(0, colon));
  std::vector<WindowInfo> children;
  if (!parent || !ListChildren(parent, &children)) return 0;
  for (const auto& w : children)
    if (w.id == int(int16_t(*id))) return w.hwnd;
  return 0;
}

int Fail(const std::string& message, int code) {
  fprintf(stderr, "win16ctl: %s\n", message.c_str());
  return code;
}

}  // namespace

bool IsListCommand(const std::string& name) {
  return name == "items" || name == "select" || name == "dblclick";
}

int ListCommand(const std::string& name, const std::vector<std::string>& args) {
  size_t wanted = name == "items" ? 1 : 2;
  if (args.size() != wanted) return Fail("usage: win16ctl " + name + (wanted == 1 ? " LIST" : " LIST ITEM"), 2);
  if (OtherSlots().empty()) return Fail("no platform program is running", 1);
  HWND hwnd = Control(args[0]);
  if (!hwnd) return Fail("no window " + args[0], 1);
  if (name == "items") {
    std::vector<std::string> items;
    int selected = -1;
    if (!ListItems(hwnd, &items, &selected)) return Fail(args[0] + " is no list box or combo box", 1);
    for (size_t i = 0; i < items.size(); ++i)
      printf("%s%s\n", int(i) == selected ? "* " : "  ", items[i].c_str());
    return 0;
  }
  // ITEM is an index, or else the item's exact text.
  const std::string& item = args[1];
  bool isIndex = !item.empty() && item.find_first_not_of("0123456789") == std::string::npos;
  int index = isIndex ? atoi(item.c_str()) : -1;
  if (!ClickItem(hwnd, index, isIndex ? nullptr : &item, name == "dblclick" ? 2 : 1))
    return Fail("no item " + item + " in " + args[0], 1);
  return 0;
}

}  // namespace win16ctl
