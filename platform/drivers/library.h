// Drivers built as shared objects of their own (FFmpeg's brings a hundred libraries with it),
// kept beside the runtime library and loaded when first used. The last user's release starts a
// countdown; when it runs out the library's own unload entry, if it has one, is called, the
// library is closed and the heap's free pages go back to the system.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace win16::drv {

// The directory of the shared object holding the runtime (where its driver libraries lie),
// found from the loaded code itself, so that an installed copy finds its own.
std::string RuntimeDirectory();

class DriverLibrary {
 public:
  // `file` lies in RuntimeDirectory(); `keep` is how long it stays loaded after its last user.
  // An object of this class must live as long as the process (its countdown runs on a thread).
  DriverLibrary(const char* file, std::chrono::milliseconds keep);

  // Whether the file is there to load. Loads nothing.
  bool Present() const;
  // One user more: loads the library when it is not loaded and returns the address of
  // `entry` in it; NULL (and no user counted) when it cannot be loaded.
  void* Acquire(const char* entry);
  // One user less; the last one starts the countdown to unloading.
  void Release();
  bool Loaded();

  // The name of the entry a library may export to free what it holds before it is closed.
  static constexpr const char* kUnloadEntry = "win16_driver_unload";

 private:
  void Countdown();
  void Unload();  // with lock_ held

  std::string path_;
  std::chrono::milliseconds keep_;
  std::mutex lock_;
  std::condition_variable changed_;
  void* handle_ = nullptr;
  int users_ = 0;
  bool counting_ = false;  // a countdown thread runs
  std::chrono::steady_clock::time_point idleSince_;
};

}  // namespace win16::drv
