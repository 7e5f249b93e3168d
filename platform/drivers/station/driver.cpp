// The transport as the station core sees it.
#include "drivers/station.h"

namespace win16::stationdrv {

const StationDriver kUnixStation = {
    .name = "unix",
    .bootstrap = OpenDirectory,
    .claim = Slot::Claim,
    .slot_live = SlotLive,
    .advert = Advert,
    .connect = [](const std::string& dir,
                  unsigned slot) { return Connection::Open(SocketPath(dir, slot)); },
    .will = Will,
    .watch_departures = DepartureWatch::Open,
    .address = SocketPath,
    .send_and_forget = SendAndForget,
};

}  // namespace win16::stationdrv
