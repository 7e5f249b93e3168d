// Socket helpers shared by the server and the client. Both are safe in a signal handler.
#pragma once
#include <sys/un.h>

namespace win16::stationdrv {

// Fills `addr` for the socket at `path`; false when the path is too long for one.
bool UnixAddress(const char* path, sockaddr_un* addr);
// Whether the process at the other end of `fd` may talk to this one (PeerAllowed).
bool PeerTrusted(int fd);

}  // namespace win16::stationdrv
