// The transport as the station core sees it.
#include "drivers/station.h"

namespace win16::stationdrv {

const StationDriver kUnixStation = {
    .name = "unix",
    .bootstrap = OpenDirectory,
    .claim = Slot::Claim,
    .slot_live = SlotLive,
    .advert = Advert,
    .connect = [](const std::string& dir, unsigned slot) {
      return Connection::Open(SocketPath(dir, slot));
    },
};

}  // namespace win16::stationdrv
