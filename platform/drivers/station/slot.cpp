// Slots: an exclusive lock on slot-N.lock, held while the process lives.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "drivers/station.h"

namespace win16::stationdrv {

namespace {
std::string LockPath(const std::string& dir, unsigned slot) {
  return dir + "/slot-" + std::to_string(slot) + ".lock";
}
int OpenLock(const std::string& dir, unsigned slot) {
  return open(LockPath(dir, slot).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
}  // namespace

std::unique_ptr<Slot> Slot::Claim(const std::string& dir, unsigned maxSlots,
                                  RequestHandler handler, std::string* error) {
  for (unsigned n = 1; n <= maxSlots; ++n) {
    int fd = OpenLock(dir, n);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    std::unique_ptr<Slot> slot(new Slot);
    slot->number_ = n;
    slot->lockFd_ = fd;
    slot->socketPath_ = SocketPath(dir, n);
    slot->server_ = Server::Listen(slot->socketPath_, std::move(handler), error);
    if (!slot->server_) return nullptr;
    return slot;
  }
  *error = dir + ": every slot is taken";
  return nullptr;
}

Slot::~Slot() {
  server_.reset();
  if (!socketPath_.empty()) unlink(socketPath_.c_str());  // still ours: we hold the lock
  if (lockFd_ >= 0) close(lockFd_);
}

bool SlotLive(const std::string& dir, unsigned slot) {
  int fd = open(LockPath(dir, slot).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
  close(fd);
  return held;
}

}  // namespace win16::stationdrv
