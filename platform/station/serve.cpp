// Serving requests: each runs on the main thread with this process's public USER API, as if
// the asking process had made the call itself.
#include <cctype>

#include "drivers/host.h"
#include "kernel/handles.h"
#include "station/comboitems.h"
#include "station/internal.h"
#include "user/inject.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::station {

namespace {

using proto::Reply;
using proto::Request;

bool Ours(HWND hwnd) { return hwnd != 0 && SlotOf(hwnd) == ThisSlot(); }

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (tolower(uint8_t(a[i])) != tolower(uint8_t(b[i]))) return false;
  return true;
}

std::string TextOf(HWND hwnd) {
  std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  int n = GetWindowText(hwnd, text.data(), int(text.size()));
  text.resize(size_t(n > 0 ? n : 0));
  return text;
}

uint32_t FlagsOf(HWND hwnd) {
  uint32_t flags = 0;
  if (IsWindowVisible(hwnd)) flags |= kVisible;
  if (IsIconic(hwnd)) flags |= kIconic;
  if (IsZoomed(hwnd)) flags |= kMaximized;
  if (IsWindowEnabled(hwnd)) flags |= kEnabled;
  if (GetFocus() == hwnd) flags |= kFocused;
  return flags;
}

proto::Entry EntryOf(HWND hwnd) { return {hwnd, 0, FlagsOf(hwnd), ClassOf(hwnd), TextOf(hwnd)}; }

HWND TopLevelOf(HWND hwnd) {
  while (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) {
    HWND parent = GetParent(hwnd);
    if (!parent) break;
    hwnd = parent;
  }
  return hwnd;
}

// Input goes where a user would have put it: the window's top-level window in front and
// active, the window itself holding the focus.
void Focus(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  BringWindowToTop(top);
  SetActiveWindow(top);
  if (top != hwnd) SetFocus(hwnd);
}

int32_t RunOp(const Request& r, std::string* text) {
  HWND h = r.hwnd;
  switch (r.op) {
    case Op::IsWindow: return IsWindow(h);
    case Op::IsWindowVisible: return IsWindowVisible(h);
    case Op::IsIconic: return IsIconic(h);
    case Op::IsZoomed: return IsZoomed(h);
    case Op::BringWindowToTop: return BringWindowToTop(h);
    case Op::ShowWindow: return ShowWindow(h, r.a);
    case Op::SendMessage: return SendMessage(h, UINT(r.a), WPARAM(r.b), LPARAM(r.c));
    case Op::PostMessage: return PostMessage(h, UINT(r.a), WPARAM(r.b), LPARAM(r.c));
    case Op::GetWindowLong: return GetWindowLong(h, r.a);
    case Op::GetWindowWord: return GetWindowWord(h, r.a);
    case Op::GetWindow: return GetWindow(h, UINT(r.a));
    case Op::GetParent: return GetParent(h);
    case Op::GetClassName: *text = ClassOf(h); return int32_t(text->size());
    case Op::GetWindowText: *text = TextOf(h); return int32_t(text->size());
    case Op::GetModuleFileName: {
      char buf[4096];
      int n = GetModuleFileName(HINSTANCE(r.a), buf, sizeof buf);
      text->assign(buf, size_t(n > 0 ? n : 0));
      return n;
    }
    case Op::SetWindowPos:
      return SetWindowPos(h, HWND_TOP, int16_t(LOWORD(r.b)), int16_t(HIWORD(r.b)),
                          int16_t(LOWORD(r.c)), int16_t(HIWORD(r.c)), UINT(r.a));
  }
  return 0;
}

Reply Find(const Request& r) {
  Reply reply;
  reply.ok = true;
  for (HWND hwnd : TopLevelWindows()) {
    if (r.hasText && !SameText(ClassOf(hwnd), r.text)) continue;
    if (r.hasText2 && !SameText(TextOf(hwnd), r.text2)) continue;
    reply.result = hwnd;
    break;
  }
  return reply;
}

Reply List() {
  Reply reply;
  reply.ok = true;
  for (HWND hwnd : TopLevelWindows()) reply.entries.push_back(EntryOf(hwnd));
  return reply;
}

Reply Children(HWND parent) {
  Reply reply;
  reply.ok = true;
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM out) -> BOOL {
        proto::Entry e = EntryOf(hwnd);
        e.id = GetDlgCtrlID(hwnd);
        if (SameText(e.className, "Button") && SendMessage(hwnd, BM_GETCHECK, 0, 0))
          e.flags |= kChecked;
        reinterpret_cast<Reply*>(out)->entries.push_back(std::move(e));
        return TRUE;
      },
      LPARAM(&reply));
  return reply;
}

bool PressControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return false;
  if (!IsWindowVisible(control)) {
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(control, BN_CLICKED));
    return true;
  }
  Focus(dialog);
  RECT rect;
  GetWindowRect(control, &rect);
  user::InjectClicks((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 1);
  return true;
}

bool ClickClient(HWND hwnd, int x, int y) {
  Focus(hwnd);
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  user::InjectClicks(p.x, p.y, 1);
  return true;
}

bool IsListBox(HWND hwnd) { return SameText(ClassOf(hwnd), "ListBox"); }

std::string ItemText(HWND list, int index) {
  LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
  if (length < 0) return "";
  std::string text(size_t(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
  text.resize(size_t(length));
  return text;
}

// As many items from `first` on as fit one frame.
Reply Items(HWND list, int first) {
  Reply reply;
  std::vector<std::string> comboItems;
  int comboSelected = -1;
  bool combo = IsComboBox(list);
  if (combo)
    ComboBoxItems(list, &comboItems, &comboSelected);
  else if (!IsListBox(list))
    return reply;
  reply.ok = true;
  int count = combo ? int(comboItems.size()) : int(SendMessage(list, LB_GETCOUNT, 0, 0));
  int selected = combo ? comboSelected : int(SendMessage(list, LB_GETCURSEL, 0, 0));
  reply.result = count;
  size_t bytes = 0;
  for (int i = first < 0 ? 0 : first; i < count && reply.entries.size() < proto::kMaxEntries; ++i) {
    proto::Entry e{0, i, i == selected ? uint32_t(kChecked) : 0u, "",
                   combo ? comboItems[size_t(i)] : ItemText(list, i)};
    bytes += e.text.size() + 16;
    if (bytes > 48 * 1024 && !reply.entries.empty()) break;
    reply.entries.push_back(std::move(e));
  }
  return reply;
}

// A combo box drops its list and the item is clicked there; a double click is one click.
bool ClickComboItem(HWND combo, const Request& r) {
  std::vector<std::string> items;
  int selected = -1;
  ComboBoxItems(combo, &items, &selected);
  int index = r.hasText ? -1 : r.a;
  for (size_t i = 0; r.hasText && i < items.size() && index < 0; ++i)
    if (items[i] == r.text) index = int(i);
  return ChooseComboItem(combo, index);
}

bool ClickListItem(HWND list, const Request& r) {
  if (IsComboBox(list)) return ClickComboItem(list, r);
  if (!IsListBox(list) || !IsWindowEnabled(list)) return false;
  int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
  int index = r.hasText ? -1 : r.a;
  for (int i = 0; r.hasText && i < count; ++i)
    if (ItemText(list, i) == r.text) {
      index = i;
      break;
    }
  if (index < 0 || index >= count) return false;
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
  user::InjectClicks(p.x, p.y, r.b);
  return true;
}

Reply Ack(bool done) {
  Reply reply;
  reply.ok = done;
  reply.result = done;
  return reply;
}

Reply Dispatch(const Request& r) {
  using proto::Kind;
  switch (r.kind) {
    case Kind::Find: return Find(r);
    case Kind::List: return List();
    case Kind::Service: return RunService(r.service, r.text);
    default: break;
  }
  // Everything else names a window, which must be one of ours; for GetModuleFileName the
  // window only routed the call to the process of the instance.
  bool routedOnly = r.kind == Kind::Call && r.op == Op::GetModuleFileName;
  if (!routedOnly && !(Ours(r.hwnd) && IsWindow(r.hwnd))) {
    Reply reply;
    reply.ok = r.kind == Kind::Call && r.op == Op::IsWindow;  // FALSE is its answer
    return reply;
  }
  switch (r.kind) {
    case Kind::Call: {
      Reply reply = Ack(true);
      reply.result = RunOp(r, &reply.text);
      return reply;
    }
    case Kind::Children: return Children(r.hwnd);
    case Kind::Press: return Ack(PressControl(r.hwnd, r.a));
    case Kind::Click: return Ack(ClickClient(r.hwnd, r.a, r.b));
    case Kind::Type:
      Focus(r.hwnd);
      user::InjectText(r.text.c_str());
      return Ack(true);
    case Kind::Key:
      Focus(r.hwnd);
      user::InjectKey(UINT(r.a), true);
      user::InjectKey(UINT(r.a), false);
      return Ack(true);
    case Kind::Screenshot: return Ack(user::SaveWindowPng(r.hwnd, r.text.c_str()));
    case Kind::Items: return Items(r.hwnd, r.a);
    case Kind::SelectItem: return Ack(r.b >= 1 && r.b <= 2 && ClickListItem(r.hwnd, r));
    default: return Ack(false);
  }
}

}  // namespace

std::string ClassOf(HWND hwnd) {
  char buf[256];
  int n = GetClassName(hwnd, buf, sizeof buf);
  return std::string(buf, size_t(n > 0 ? n : 0));
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> all;
  EnumWindows(
      [](HWND hwnd, LPARAM list) -> BOOL {
        // Only this task's windows: foreign desktop windows are not ours to report.
        if (Ours(hwnd) && GetWindowTask(hwnd) == GetCurrentTask())
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      LPARAM(&all));
  return all;
}

Reply Serve(const Request& request) {
  Reply reply = Dispatch(request);
  reply.pid = uint32_t(host::ProcessId());
  return reply;
}

}  // namespace win16::station
