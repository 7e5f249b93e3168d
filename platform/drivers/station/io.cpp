#include "drivers/station/io.h"

#include <sys/socket.h>

namespace win16::stationdrv {

bool PeerUid(int fd, unsigned* uid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  *uid = unsigned(cred.uid);
  return true;
}

}  // namespace win16::stationdrv
