// Departures: an inotify watch on the station directory for lock files closed after writing,
// which the kernel does for a slot's holder however it ends.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

#include "drivers/station.h"

namespace win16::stationdrv {

namespace {

// The slot of "slot-N.lock"; 0 for any other name.
unsigned SlotOfLock(const char* name) {
  unsigned n = 0;
  if (strncmp(name, "slot-", 5) != 0) return 0;
  const char* p = name + 5;
  while (*p >= '0' && *p <= '9' && n < 1000) n = n * 10 + unsigned(*p++ - '0');
  return strcmp(p, ".lock") == 0 ? n : 0;
}
}  // namespace

std::unique_ptr<DepartureWatch> DepartureWatch::Open(const std::string& dir, unsigned maxSlots) {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  std::unique_ptr<DepartureWatch> watch(new DepartureWatch);
  watch->fd_ = fd;
  watch->maxSlots_ = maxSlots;
  if (inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_ONLYDIR) < 0) return nullptr;
  return watch;
}

DepartureWatch::~DepartureWatch() {
  if (fd_ >= 0) close(fd_);
}

std::vector<unsigned> DepartureWatch::Read() {
  std::vector<unsigned> slots;
  alignas(inotify_event) char buffer[4096];
  ssize_t n;
  while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & IN_Q_OVERFLOW) {  // lost track: look at every slot
        for (unsigned s = 1; s <= maxSlots_; ++s) slots.push_back(s);
      } else if (unsigned slot = event->len ? SlotOfLock(event->name) : 0) {
        slots.push_back(slot);
      }
      at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
    }
  }
  return slots;
}

}  // namespace win16::stationdrv
