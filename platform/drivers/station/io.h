// Socket helpers shared by the server and the client.
#pragma once
#include <string_view>

namespace win16::stationdrv {

// Writes every byte (retrying short writes); false when the peer is gone or stalls.
bool SendAll(int fd, std::string_view bytes);
// The user id of the process at the other end of `fd`.
bool PeerUid(int fd, unsigned* uid);

}  // namespace win16::stationdrv
