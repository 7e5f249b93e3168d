// Socket helpers shared by the server and the client.
#pragma once
#include <string_view>

namespace win16::stationdrv {

// The user id of the process at the other end of `fd`.
bool PeerUid(int fd, unsigned* uid);

}  // namespace win16::stationdrv
