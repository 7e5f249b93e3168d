#include "kernel/memory.h"

#include <new>

#include "kernel/handles.h"
#include "win16/kernel.h"

namespace win16::kernel {

namespace {

HandleTable<MemoryBlock>& Blocks() {
  static HandleTable<MemoryBlock> table;
  return table;
}

uint16_t Allocate(MemoryBlock::Kind kind, unsigned flags, size_t bytes) {
  auto block = std::make_unique<MemoryBlock>();
  block->kind = kind;
  block->flags = flags;
  // Every block is zero-filled: LMEM_ZEROINIT costs nothing extra and stale bytes help nobody.
  // A block of 0 bytes still gets storage, so its lock gives a valid pointer.
  try {
    block->bytes.assign(bytes ? bytes : 1, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  block->length = bytes;
  return Blocks().Add(std::move(block));
}

MemoryBlock* Find(uint16_t handle, MemoryBlock::Kind kind) {
  MemoryBlock* b = Blocks().Get(handle);
  if (!b) return nullptr;
  bool global = kind != MemoryBlock::Kind::Local;
  bool isGlobal = b->kind != MemoryBlock::Kind::Local;
  return global == isGlobal ? b : nullptr;
}

}  // namespace

uint16_t NewResourceBlock(const uint8_t* data, uint32_t size) {
  auto block = std::make_unique<MemoryBlock>();
  block->kind = MemoryBlock::Kind::Resource;
  block->resource = data;
  block->resourceSize = size;
  return Blocks().Add(std::move(block));
}

MemoryBlock* FindBlock(uint16_t handle) { return Blocks().Get(handle); }
void FreeBlock(uint16_t handle) { Blocks().Remove(handle); }

}  // namespace win16::kernel

using win16::kernel::MemoryBlock;
namespace k = win16::kernel;

namespace {

void* Lock(uint16_t mem, MemoryBlock::Kind kind) {
  MemoryBlock* b = k::Find(mem, kind);
  if (!b) return nullptr;
  ++b->locks;
  return b->data();
}

BOOL Unlock(uint16_t mem, MemoryBlock::Kind kind) {
  MemoryBlock* b = k::Find(mem, kind);
  if (!b || b->locks == 0) return FALSE;
  return --b->locks != 0;  // TRUE while still locked, as Windows reports
}

// Returns 0 on success, the handle when it cannot be freed.
uint16_t Free(uint16_t mem, MemoryBlock::Kind kind) {
  MemoryBlock* b = k::Find(mem, kind);
  if (!b || b->kind == MemoryBlock::Kind::Resource) return mem;
  k::FreeBlock(mem);
  return 0;
}

}  // namespace

HLOCAL WINAPI LocalAlloc(UINT flags, UINT bytes) {
  return k::Allocate(MemoryBlock::Kind::Local, flags, bytes);
}
void NEAR* WINAPI LocalLock(HLOCAL mem) { return Lock(mem, MemoryBlock::Kind::Local); }
BOOL WINAPI LocalUnlock(HLOCAL mem) { return Unlock(mem, MemoryBlock::Kind::Local); }
HLOCAL WINAPI LocalFree(HLOCAL mem) { return Free(mem, MemoryBlock::Kind::Local); }
UINT WINAPI LocalSize(HLOCAL mem) {
  MemoryBlock* b = k::Find(mem, MemoryBlock::Kind::Local);
  return b ? UINT(b->size()) : 0;
}

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes) {
  return k::Allocate(MemoryBlock::Kind::Global, flags, bytes);
}
void FAR* WINAPI GlobalLock(HGLOBAL mem) { return Lock(mem, MemoryBlock::Kind::Global); }
BOOL WINAPI GlobalUnlock(HGLOBAL mem) { return Unlock(mem, MemoryBlock::Kind::Global); }
HGLOBAL WINAPI GlobalFree(HGLOBAL mem) { return Free(mem, MemoryBlock::Kind::Global); }
DWORD WINAPI GlobalSize(HGLOBAL mem) {
  MemoryBlock* b = k::Find(mem, MemoryBlock::Kind::Global);
  return b ? DWORD(b->size()) : 0;
}
