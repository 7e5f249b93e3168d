// Memory blocks behind HLOCAL and HGLOBAL handles, and the blocks LoadResource hands out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace win16::kernel {

struct MemoryBlock {
  enum class Kind { Local, Global, Resource } kind = Kind::Global;
  std::vector<uint8_t> bytes;         // Local and Global blocks, never empty
  size_t length = 0;                  // their size as asked for
  const uint8_t* resource = nullptr;  // Resource blocks: the module's bytes, never copied
  uint32_t resourceSize = 0;
  unsigned flags = 0;
  unsigned locks = 0;
  uint8_t* data() { return resource ? const_cast<uint8_t*>(resource) : bytes.data(); }
  size_t size() const { return resource ? resourceSize : length; }
};

uint16_t NewResourceBlock(const uint8_t* data, uint32_t size);
MemoryBlock* FindBlock(uint16_t handle);
void FreeBlock(uint16_t handle);

}  // namespace win16::kernel
