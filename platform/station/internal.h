// Inside the station: the exchange of one request and the serving of one request.
#pragma once
#include "station/protocol.h"

namespace win16::station {

// Sends `request` to the process in `slot` and waits for its reply, answering requests made of
// this process meanwhile. False when that process cannot be reached or does not answer in time.
bool Exchange(unsigned slot, const proto::Request& request, proto::Reply* reply,
              int timeoutMs = kCallTimeoutMs);
// Sends `request` to the process owning `hwnd` (this one included).
bool ExchangeFor(HWND hwnd, const proto::Request& request, proto::Reply* reply,
                 int timeoutMs = kCallTimeoutMs);

// Main thread: runs a request with this process's USER.
proto::Reply Serve(const proto::Request& request);
proto::Reply RunService(uint8_t id, const std::string& payload);

}  // namespace win16::station
