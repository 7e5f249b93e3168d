// FindResource and friends over the .res image of a module, and LoadString.
#include <cstring>
#include <map>
#include <utility>

#include "kernel/handles.h"
#include "kernel/memory.h"
#include "kernel/modules.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::kernel {

namespace {

struct FoundResource {
  HINSTANCE module;
  size_t index;
  HGLOBAL loaded = 0;
  unsigned loads = 0;
};

HandleTable<FoundResource>& Found() {
  static HandleTable<FoundResource> table;
  return table;
}

// FindResource hands out one handle per resource, however often it is asked.
std::map<std::pair<HINSTANCE, size_t>, HRSRC>& FoundIndex() {
  static std::map<std::pair<HINSTANCE, size_t>, HRSRC> index;
  return index;
}

const res::Entry* EntryOf(HINSTANCE instance, HRSRC resource) {
  const FoundResource* f = Found().Get(resource);
  if (!f || f->module != instance) return nullptr;
  const Module* m = FindModule(instance);
  return m && f->index < m->resources.size() ? &m->resources[f->index] : nullptr;
}

}  // namespace

void ForgetResources(HINSTANCE instance) {
  auto& index = FoundIndex();
  for (auto it = index.begin(); it != index.end();) {
    if (it->first.first != instance) {
      ++it;
      continue;
    }
    if (auto f = Found().Remove(it->second); f && f->loaded) FreeBlock(f->loaded);
    it = index.erase(it);
  }
}

}  // namespace win16::kernel

using namespace win16;
using namespace win16::kernel;

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  const Module* m = FindModule(instance);
  if (!m || !name || !type) return 0;
  res::Id wantName = res::IdFromArgument(name), wantType = res::IdFromArgument(type);
  for (size_t i = 0; i < m->resources.size(); ++i) {
    const res::Entry& e = m->resources[i];
    if (!(e.type == wantType && e.name == wantName)) continue;
    HRSRC& handle = FoundIndex()[{instance, i}];
    if (!handle) handle = Found().Add(std::make_unique<FoundResource>(FoundResource{instance, i}));
    return handle;
  }
  return 0;
}

HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource) {
  const res::Entry* e = EntryOf(instance, resource);
  if (!e) return 0;
  FoundResource* f = Found().Get(resource);
  if (!f->loaded) f->loaded = NewResourceBlock(e->data, e->size);
  if (f->loaded) ++f->loads;
  return f->loaded;
}

// Counted like GlobalLock, so that a program's GlobalUnlock of the block balances it.
void FAR* WINAPI LockResource(HGLOBAL resource) {
  MemoryBlock* b = FindBlock(resource);
  if (!b || b->kind != MemoryBlock::Kind::Resource) return nullptr;
  ++b->locks;
  return b->data();
}

// Each LoadResource needs its FreeResource; the last one frees the block. Like GlobalFree it
// returns 0 on success and nonzero for a handle it cannot free.
BOOL WINAPI FreeResource(HGLOBAL resource) {
  MemoryBlock* b = FindBlock(resource);
  if (!b || b->kind != MemoryBlock::Kind::Resource) return TRUE;
  FoundResource* owner = nullptr;
  Found().ForEach([&](uint16_t, FoundResource& f) {
    if (f.loaded == resource) owner = &f;
  });
  if (owner && --owner->loads > 0) return FALSE;
  if (owner) owner->loaded = 0;
  FreeBlock(resource);
  return FALSE;
}

DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC resource) {
  const res::Entry* e = EntryOf(instance, resource);
  return e ? e->size : 0;
}

// A string table block holds 16 strings, each a count of UTF-16 units and then the units.
int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  HRSRC block = FindResource(instance, MAKEINTRESOURCE(id / 16 + 1), RT_STRING);
  const res::Entry* e = EntryOf(instance, block);
  if (!e) return 0;
  size_t pos = 0;
  for (unsigned i = 0; i <= id % 16; ++i) {
    if (pos + 2 > e->size) return 0;
    size_t units = e->data[pos] | e->data[pos + 1] << 8;
    pos += 2;
    if (units > (e->size - pos) / 2) return 0;
    if (i == id % 16) {
      std::string text = res::Utf16ToUtf8(e->data + pos, units);
      size_t n = std::min(text.size(), size_t(size - 1));
      // Never leave half a UTF-8 sequence at the cut.
      if (n < text.size())
        while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
      memcpy(buffer, text.data(), n);
      buffer[n] = '\0';
      return int(n);
    }
    pos += units * 2;
  }
  return 0;
}
