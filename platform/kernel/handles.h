// Handle tables. Every handle is 16-bit and never 0. The top five bits name the window-station
// slot of the process that made it (1..31), so a handle means the same thing in every process
// on the desktop; slot 0 holds objects shared by all processes (stock objects, system icons
// and cursors), which have fixed values. A freed handle is reused only after being freed.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace win16 {

constexpr unsigned kSlotShift = 11;
constexpr uint16_t kIndexMask = (1u << kSlotShift) - 1;  // 2047 objects per table and process
constexpr unsigned kMaxSlots = 31;

// The slot of this process (1..31), fixed at start by the window station; 1 until then.
unsigned ThisSlot();
void SetThisSlot(unsigned slot);

inline unsigned SlotOf(uint16_t handle) { return handle >> kSlotShift; }
inline bool IsSharedHandle(uint16_t handle) { return handle != 0 && SlotOf(handle) == 0; }
inline bool IsLocalHandle(uint16_t handle) {
  return handle != 0 && (SlotOf(handle) == 0 || SlotOf(handle) == ThisSlot());
}

template <typename T>
class HandleTable {
 public:
  // A new handle for `object` in this process's slot; 0 when the table is full.
  uint16_t Add(std::unique_ptr<T> object) {
    for (size_t i = 0; i < kIndexMask; ++i) {
      size_t index = 1 + (next_ + i) % kIndexMask;  // 1..2047, round robin: late reuse
      if (index >= local_.size()) local_.resize(index + 1);
      if (!local_[index]) {
        local_[index] = std::move(object);
        next_ = index % kIndexMask;
        return uint16_t((ThisSlot() << kSlotShift) | index);
      }
    }
    return 0;
  }
  // Places a shared object at a fixed handle in slot 0.
  void AddShared(uint16_t handle, std::unique_ptr<T> object) {
    size_t index = handle & kIndexMask;
    if (index >= shared_.size()) shared_.resize(index + 1);
    shared_[index] = std::move(object);
  }
  T* Get(uint16_t handle) const {
    if (handle == 0) return nullptr;
    size_t index = handle & kIndexMask;
    unsigned slot = SlotOf(handle);
    const auto& v = slot == 0 ? shared_ : (slot == ThisSlot() ? local_ : empty_);
    return index < v.size() ? v[index].get() : nullptr;
  }
  std::unique_ptr<T> Remove(uint16_t handle) {
    if (!IsLocalHandle(handle) || IsSharedHandle(handle)) return nullptr;
    size_t index = handle & kIndexMask;
    if (index >= local_.size()) return nullptr;
    return std::move(local_[index]);
  }
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < local_.size(); ++i)
      if (local_[i]) f(uint16_t((ThisSlot() << kSlotShift) | i), *local_[i]);
  }

 private:
  std::vector<std::unique_ptr<T>> local_, shared_;
  const std::vector<std::unique_ptr<T>> empty_{};
  size_t next_ = 0;
};

}  // namespace win16
