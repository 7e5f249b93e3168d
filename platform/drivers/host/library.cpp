#include "drivers/library.h"

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "drivers/host.h"

namespace win16::drv {

std::string RuntimeDirectory() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&RuntimeDirectory), &info) || !info.dli_fname) return ".";
  std::string path = info.dli_fname;
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

DriverLibrary::DriverLibrary(const char* file, std::chrono::milliseconds keep)
    : path_(RuntimeDirectory() + "/" + file), keep_(keep) {}

bool DriverLibrary::Present() const { return access(path_.c_str(), R_OK) == 0; }

bool DriverLibrary::Loaded() {
  std::lock_guard<std::mutex> hold(lock_);
  return handle_ != nullptr;
}

void* DriverLibrary::Acquire(const char* entry) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!handle_) {
    std::string error;
    handle_ = host::OpenLibrary(path_, &error);
    if (!handle_) {
      static bool told = false;  // a broken installation is said once, not at every sound
      if (!told) fprintf(stderr, "win16: cannot load %s: %s\n", path_.c_str(), error.c_str());
      told = true;
      return nullptr;
    }
  }
  void* address = host::LibrarySymbol(handle_, entry);
  if (!address) {
    if (users_ == 0 && !counting_) Unload();
    return nullptr;
  }
  ++users_;
  changed_.notify_all();  // a countdown in progress ends
  return address;
}

void DriverLibrary::Release() {
  std::lock_guard<std::mutex> hold(lock_);
  if (users_ == 0 || --users_ > 0) return;
  idleSince_ = std::chrono::steady_clock::now();
  if (counting_) {
    changed_.notify_all();
    return;
  }
  counting_ = true;
  std::thread([this] { Countdown(); }).detach();
}

// Runs only while the library is loaded and unused: a new user ends it, and the next release
// starts another.
void DriverLibrary::Countdown() {
  std::unique_lock<std::mutex> hold(lock_);
  while (users_ == 0 && handle_) {
    auto deadline = idleSince_ + keep_;
    if (std::chrono::steady_clock::now() >= deadline) {
      Unload();
      break;
    }
    changed_.wait_until(hold, deadline);
  }
  counting_ = false;
}

void DriverLibrary::Unload() {
  if (!handle_) return;
  if (auto unload = reinterpret_cast<void (*)()>(host::LibrarySymbol(handle_, kUnloadEntry)))
    unload();
  host::CloseLibrary(handle_);
  handle_ = nullptr;
  malloc_trim(0);  // the decoders' buffers leave holes the heap would keep
}

}  // namespace win16::drv
