// HICON and HCURSOR handles: the shared system images in slot 0, icons loaded from a module's
// resources (one handle per module and name, as LoadIcon gives the same icon each time).
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "kernel/handles.h"
#include "user/icons/icons.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::user {
namespace {

struct IconObject {
  IconImage image;
  bool cursor = false;
  drv::CursorShape shape = drv::CursorShape::Arrow;
};

constexpr int kFirstIconId = 32512, kLastIconId = 32516;

struct Table {
  HandleTable<IconObject> handles;
  std::map<std::pair<HINSTANCE, std::string>, HICON> loaded;
  Table() {
    for (int id = kFirstIconId; id <= kLastIconId; ++id) {
      auto icon = std::make_unique<IconObject>();
      icon->image = PaintSystemIcon(id);
      handles.AddShared(HICON(kSystemIconBase + id - kFirstIconId), std::move(icon));
    }
    for (int s = 0; s <= int(drv::CursorShape::SizeNS); ++s) {
      auto cursor = std::make_unique<IconObject>();
      cursor->cursor = true;
      cursor->shape = drv::CursorShape(s);
      handles.AddShared(HCURSOR(kSystemCursorBase + s), std::move(cursor));
    }
  }
};

Table& T() {
  static Table table;
  return table;
}

// "#150" names resource 150, as FindResource takes it.
LPCSTR ResourceName(LPCSTR name, std::string* keep) {
  if (!IS_INTRESOURCE(name) && name[0] == '#') {
    char* end;
    long id = std::strtol(name + 1, &end, 10);
    if (*end == 0 && id > 0 && id < 0x10000) return MAKEINTRESOURCE(id);
  }
  if (!IS_INTRESOURCE(name)) *keep = name;
  return name;
}

std::string NameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(uintptr_t(name));
  std::string key = name;
  for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

const uint8_t* LockedResource(HINSTANCE instance, LPCSTR name, LPCSTR type, size_t* size) {
  HRSRC found = FindResource(instance, name, type);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(instance, found);
  if (!loaded) return nullptr;
  *size = SizeofResource(instance, found);
  return static_cast<const uint8_t*>(LockResource(loaded));
}

drv::CursorShape ShapeOfId(uintptr_t id) {
  if (id >= 32512 && id <= 32516) return drv::CursorShape(id - 32512);
  switch (id) {
    case 32640: return drv::CursorShape::Size;
    case 32642: return drv::CursorShape::SizeNWSE;
    case 32643: return drv::CursorShape::SizeNESW;
    case 32644: return drv::CursorShape::SizeWE;
    case 32645: return drv::CursorShape::SizeNS;
  }
  return drv::CursorShape::Arrow;  // IDC_ICON and unknown ids
}

HCURSOR current_cursor = kSystemCursorBase;

}  // namespace

HICON CreateIconFromImage(IconImage image) {
  auto icon = std::make_unique<IconObject>();
  icon->image = std::move(image);
  return T().handles.Add(std::move(icon));
}

const IconImage* GetIconImage(HICON icon) {
  IconObject* object = T().handles.Get(icon);
  return object && !object->cursor ? &object->image : nullptr;
}

drv::CursorShape GetCursorShape(HCURSOR cursor) {
  IconObject* object = T().handles.Get(cursor);
  return object && object->cursor ? object->shape : drv::CursorShape::Arrow;
}

}  // namespace win16::user

using namespace win16;
using namespace win16::user;

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  std::string keep;
  name = ResourceName(name, &keep);
  if (!instance) {
    uintptr_t id = IS_INTRESOURCE(name) ? uintptr_t(name) : 0;
    if (id < kFirstIconId || id > kLastIconId) return 0;
    T();
    return HICON(kSystemIconBase + id - kFirstIconId);
  }
  auto key = std::make_pair(instance, NameKey(name));
  auto cached = T().loaded.find(key);
  if (cached != T().loaded.end() && T().handles.Get(cached->second)) return cached->second;

  size_t size = 0;
  const uint8_t* group = LockedResource(instance, name, RT_GROUP_ICON, &size);
  if (!group) return 0;
  int imageId = PickIconImage(group, size);
  const uint8_t* dib =
      imageId ? LockedResource(instance, MAKEINTRESOURCE(imageId), RT_ICON, &size) : nullptr;
  IconImage image;
  if (!dib || !DecodeIconDib(dib, size, &image)) return 0;
  HICON icon = CreateIconFromImage(std::move(image));
  if (icon) T().loaded[key] = icon;
  return icon;
}

BOOL WINAPI DestroyIcon(HICON icon) {
  if (!GetIconImage(icon) || IsSharedHandle(icon)) return FALSE;
  for (auto it = T().loaded.begin(); it != T().loaded.end(); ++it)
    if (it->second == icon) {
      T().loaded.erase(it);
      break;
    }
  return T().handles.Remove(icon) != nullptr;
}

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  std::string keep;
  name = ResourceName(name, &keep);
  if (!instance) {
    if (!IS_INTRESOURCE(name)) return 0;
    uintptr_t id = uintptr_t(name);
    bool known = (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645);
    if (!known) return 0;
    T();
    return HCURSOR(kSystemCursorBase + int(ShapeOfId(id)));
  }
  // FIXME: the host shows only its own shapes, so a program's cursor shows as the arrow.
  size_t size = 0;
  if (!LockedResource(instance, name, RT_GROUP_CURSOR, &size)) return 0;
  auto cursor = std::make_unique<IconObject>();
  cursor->cursor = true;
  return T().handles.Add(std::move(cursor));
}

BOOL WINAPI DestroyCursor(HCURSOR cursor) {
  IconObject* object = T().handles.Get(cursor);
  if (!object || !object->cursor || IsSharedHandle(cursor)) return FALSE;
  return T().handles.Remove(cursor) != nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  HCURSOR previous = current_cursor;
  current_cursor = cursor;
  // A null cursor hides nothing on the host: the arrow stays.
  drv::Display().set_cursor(GetCursorShape(cursor));
  return previous;
}
