// The window station's transport driver: one so far.
#include "drivers/driver.h"
#include "drivers/station.h"

namespace win16::stationdrv {

using drv::FillDefault;

StationDriver Completed(const StationDriver& driver) {
  StationDriver d = driver;
  FillDefault(d.bootstrap, [](std::string* error) {
    *error = "no window station transport";
    return std::string();
  });
  FillDefault(d.claim, [](const std::string&, unsigned, RequestHandler, std::string* error) {
    *error = "no window station transport";
    return std::unique_ptr<Slot>();
  });
  FillDefault(d.slot_live, [](const std::string&, unsigned) { return false; });
  FillDefault(d.advert, [](const std::string&, unsigned) { return std::string(); });
  FillDefault(d.connect,
              [](const std::string&, unsigned) { return std::unique_ptr<Connection>(); });
  FillDefault(d.will, [](const std::string&, unsigned) { return std::string(); });
  FillDefault(d.watch_departures,
              [](const std::string&, unsigned) { return std::unique_ptr<DepartureWatch>(); });
  FillDefault(d.address, [](const std::string&, unsigned) { return std::string(); });
  FillDefault(d.send_and_forget, [](const char*, const char*, size_t) {});
  return d;
}

const StationDriver& Station() {
  static const StationDriver* const kTable[] = {&kUnixStation};
  static const StationDriver driver = Completed(*kTable[0]);
  return driver;
}

}  // namespace win16::stationdrv
