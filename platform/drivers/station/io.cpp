#include "drivers/station/io.h"

#include <sys/socket.h>

#include <cstring>

#include "drivers/station.h"

namespace win16::stationdrv {

bool UnixAddress(const char* path, sockaddr_un* addr) {
  *addr = {};
  addr->sun_family = AF_UNIX;
  size_t length = strnlen(path, sizeof addr->sun_path);
  if (length >= sizeof addr->sun_path) return false;
  memcpy(addr->sun_path, path, length);
  return true;
}

bool PeerTrusted(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
         PeerAllowed(unsigned(cred.uid));
}

}  // namespace win16::stationdrv
