// ListItems and ClickItem for win16ctl, carried by a station service: the process that owns
// the list box or combo box reads its items and gives the clicks. Payloads: "I hwnd first"
// asks for the items from `first` on (as many as fit an answer); "C hwnd clicks index" and
// "T hwnd clicks text" click an item by index or by text.
#include <strings.h>

#include <sstream>

#include "kernel/handles.h"
#include "station/comboitems.h"
#include "station/station.h"
#include "user/inject.h"

namespace win16::station {

namespace {

constexpr size_t kPage = 3500;  // answers are cut at 4096 bytes

bool IsListBox(HWND hwnd) {
  char name[32] = {};
  GetClassName(hwnd, name, sizeof name);
  return strcasecmp(name, "ListBox") == 0;
}

std::string ListText(HWND list, int index) {
  LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
  if (length < 0) return "";
  std::string text(size_t(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
  text.resize(size_t(length));
  return text;
}

bool ItemsOf(HWND hwnd, std::vector<std::string>* items, int* selected) {
  if (IsComboBox(hwnd)) {
    ComboBoxItems(hwnd, items, selected);
    return true;
  }
  if (!IsListBox(hwnd)) return false;
  int count = int(SendMessage(hwnd, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items->push_back(ListText(hwnd, i));
  *selected = int(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
  return true;
}

void Focus(HWND hwnd) {
  HWND top = hwnd;
  while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  BringWindowToTop(top);
  SetActiveWindow(top);
  SetFocus(hwnd);
}

bool ClickListItem(HWND list, int index, int clicks) {
  if (!IsWindowEnabled(list) || index < 0 || index >= int(SendMessage(list, LB_GETCOUNT, 0, 0)))
    return false;
  // A user scrolls the item into view before clicking it; scrolling selects nothing.
  RECT client, item;
  GetClientRect(list, &client);
  SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&item));
  if (item.top < client.top || item.bottom > client.bottom) {
    SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&item));
  }
  Focus(list);
  POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(list, &p);
  user::InjectMouseMove(p.x, p.y);
  for (int i = 0; i < clicks; ++i) {
    user::InjectMouseButton(p.x, p.y, 1, true);
    user::InjectMouseButton(p.x, p.y, 1, false);
  }
  return true;
}

std::string Serve(const std::string& payload) {
  std::istringstream in(payload);
  char kind = 0;
  unsigned hwnd = 0;
  in >> kind >> hwnd;
  if (!IsWindow(HWND(hwnd)) || SlotOf(HWND(hwnd)) != ThisSlot()) return "0";
  std::vector<std::string> items;
  int selected = -1;
  if (!ItemsOf(HWND(hwnd), &items, &selected)) return "0";
  if (kind == 'I') {
    size_t first = 0;
    in >> first;
    std::string out = "1 " + std::to_string(items.size()) + " " + std::to_string(selected) + "\n";
    for (size_t i = first; i < items.size() && out.size() + items[i].size() < kPage; ++i)
      out += items[i] + "\n";
    return out;
  }
  int clicks = 0;
  in >> clicks;
  int index = -1;
  if (kind == 'C') {
    in >> index;
  } else {
    std::string text;
    in.get();
    std::getline(in, text, '\0');
    for (size_t i = 0; i < items.size() && index < 0; ++i)
      if (items[i] == text) index = int(i);
  }
  if (clicks < 1 || clicks > 2) return "0";
  bool done = IsComboBox(HWND(hwnd)) ? ChooseComboItem(HWND(hwnd), index)
                                     : ClickListItem(HWND(hwnd), index, clicks);
  return done ? "1" : "0";
}

bool AskOwner(HWND hwnd, const std::string& payload, std::string* answer) {
  return Ask(SlotOf(hwnd), kListService, payload, answer) && !answer->empty() && (*answer)[0] == '1';
}

}  // namespace

void RegisterListService() { RegisterService(kListService, Serve); }

bool ListItems(HWND hwnd, std::vector<std::string>* items, int* selected) {
  items->clear();
  *selected = -1;
  for (;;) {
    std::string answer;
    if (!AskOwner(hwnd, "I " + std::to_string(hwnd) + " " + std::to_string(items->size()), &answer))
      return false;
    std::istringstream in(answer);
    int ok = 0;
    size_t count = 0;
    in >> ok >> count >> *selected;
    in.get();
    size_t before = items->size();
    for (std::string line; std::getline(in, line);) items->push_back(line);
    if (items->size() >= count || items->size() == before) return true;
  }
}

bool ClickItem(HWND hwnd, int index, const std::string* text, int clicks) {
  std::string payload = std::string(text ? "T " : "C ") + std::to_string(hwnd) + " " +
                        std::to_string(clicks) + " " + (text ? *text : std::to_string(index));
  std::string answer;
  return AskOwner(hwnd, payload, &answer);
}

}  // namespace win16::station
