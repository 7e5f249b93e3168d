// The menu API over the HMENU table.
#include <cstring>
#include <memory>

#include "kernel/handles.h"
#include "user/frame.h"
#include "user/menu.h"

namespace win16::user::menu {
namespace {

HandleTable<Menu>& Table() {
  static HandleTable<Menu> table;
  return table;
}

HMENU Create(bool popup) {
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  return HMENU(Table().Add(std::move(m)));
}

}  // namespace

Menu* Find(HMENU menu) { return Table().Get(uint16_t(menu)); }

int IndexOf(const Menu& m, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < m.items.size() ? int(item) : -1;
  for (size_t i = 0; i < m.items.size(); ++i)
    if (!(m.items[i].flags & (MF_POPUP | MF_SEPARATOR)) && m.items[i].id == item) return int(i);
  return -1;
}

}  // namespace win16::user::menu

using namespace win16::user;

HMENU WINAPI CreateMenu(void) { return menu::Create(false); }
HMENU WINAPI CreatePopupMenu(void) { return menu::Create(true); }

BOOL WINAPI DestroyMenu(HMENU hmenu) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m) return FALSE;
  // Submenus belong to their menu and go with it.
  for (const menu::Item& item : m->items)
    if (item.flags & MF_POPUP) DestroyMenu(HMENU(item.id));
  menu::Table().Remove(uint16_t(hmenu));
  return TRUE;
}

BOOL WINAPI AppendMenu(HMENU hmenu, UINT flags, UINT idNewItem, LPCSTR newItem) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m) return FALSE;
  if ((flags & MF_POPUP) && !menu::Find(HMENU(idNewItem))) return FALSE;
  menu::Item item;
  item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  item.id = (flags & MF_SEPARATOR) ? 0 : idNewItem;
  if (!(flags & MF_SEPARATOR) && newItem) item.text = newItem;
  m->items.push_back(std::move(item));
  return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU hmenu, UINT position, UINT flags) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m) return FALSE;
  int i = menu::IndexOf(*m, position, flags);
  if (i < 0) return FALSE;
  menu::Item item = m->items[size_t(i)];
  m->items.erase(m->items.begin() + i);
  if (item.flags & MF_POPUP) DestroyMenu(HMENU(item.id));
  return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU hmenu, UINT idItem, UINT enable) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m) return -1;
  int i = menu::IndexOf(*m, idItem, enable);
  if (i < 0) return -1;
  menu::Item& item = m->items[size_t(i)];
  UINT old = item.flags & (MF_GRAYED | MF_DISABLED);
  item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return BOOL(old);
}

int WINAPI GetMenuItemCount(HMENU hmenu) {
  menu::Menu* m = menu::Find(hmenu);
  return m ? int(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hmenu, int pos) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m || pos < 0 || size_t(pos) >= m->items.size()) return UINT(-1);
  const menu::Item& item = m->items[size_t(pos)];
  return (item.flags & MF_POPUP) ? UINT(-1) : item.id;
}

int WINAPI GetMenuString(HMENU hmenu, UINT idItem, LPSTR buffer, int size, UINT flags) {
  menu::Menu* m = menu::Find(hmenu);
  if (buffer && size > 0) buffer[0] = '\0';
  if (!m) return 0;
  int i = menu::IndexOf(*m, idItem, flags);
  if (i < 0 || !buffer || size <= 0) return 0;
  const std::string& text = m->items[size_t(i)].text;
  size_t n = std::min(text.size(), size_t(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

UINT WINAPI GetMenuState(HMENU hmenu, UINT id, UINT flags) {
  menu::Menu* m = menu::Find(hmenu);
  if (!m) return UINT(-1);
  int i = menu::IndexOf(*m, id, flags);
  if (i < 0) return UINT(-1);
  const menu::Item& item = m->items[size_t(i)];
  UINT state = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
  // A popup's state carries its item count in the high byte.
  if (item.flags & MF_POPUP)
    if (menu::Menu* sub = menu::Find(HMENU(item.id))) state |= UINT(sub->items.size() & 0xFF) << 8;
  return state;
}

void WINAPI DrawMenuBar(HWND hwnd) {
  if (IsWindow(hwnd)) frame::Paint(hwnd);
}
