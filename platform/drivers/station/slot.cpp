// Slots: an exclusive lock on slot-N.lock, held while the process lives.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "drivers/station.h"

namespace win16::stationdrv {

namespace {
std::string LockPath(const std::string& dir, unsigned slot) {
  return dir + "/slot-" + std::to_string(slot) + ".lock";
}
std::string WillPath(const std::string& dir, unsigned slot) {
  return dir + "/slot-" + std::to_string(slot) + ".will";
}
int OpenLock(const std::string& dir, unsigned slot) {
  return open(LockPath(dir, slot).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
}  // namespace

std::unique_ptr<Slot> Slot::Claim(const std::string& dir, unsigned maxSlots, RequestHandler handler,
                                  std::string* error) {
  for (unsigned n = 1; n <= maxSlots; ++n) {
    int fd = OpenLock(dir, n);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    if (ftruncate(fd, 0) != 0) {  // the last holder's advert is not ours
      close(fd);
      continue;
    }
    unlink(WillPath(dir, n).c_str());  // the last holder's will was read when it left
    std::unique_ptr<Slot> slot(new Slot);
    slot->number_ = n;
    slot->willPath_ = WillPath(dir, n);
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

// One write, then the length: a reader sees the old text or the new one when their lengths
// agree (callers keep a fixed length).
bool Slot::Advertise(const std::string& text) {
  return pwrite(lockFd_, text.data(), text.size(), 0) == ssize_t(text.size()) &&
         ftruncate(lockFd_, off_t(text.size())) == 0;
}

bool Slot::WriteWill(const std::string& text) {
  int fd = open(willPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  return written;
}

std::string Will(const std::string& dir, unsigned slot) {
  int fd = open(WillPath(dir, slot).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    text.resize(64 * 1024);
    ssize_t n = pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? size_t(n) : 0);
  }
  close(fd);
  return text;
}

namespace {
// The lock file of `slot` when some process holds it; -1 otherwise.
int OpenIfHeld(const std::string& dir, unsigned slot) {
  int fd = open(LockPath(dir, slot).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) == 0) {
    close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

bool SlotLive(const std::string& dir, unsigned slot) {
  int fd = OpenIfHeld(dir, slot);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

std::string Advert(const std::string& dir, unsigned slot) {
  int fd = OpenIfHeld(dir, slot);
  if (fd < 0) return {};
  char buf[1024];
  ssize_t n = pread(fd, buf, sizeof buf, 0);
  close(fd);
  return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

}  // namespace win16::stationdrv
