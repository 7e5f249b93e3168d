// Inside the station: the exchange of one request and the serving of one request.
#pragma once
#include <optional>

#include "station/protocol.h"

namespace win16::station {

// Sends `request` to the process in `slot` and waits for its reply, answering requests made of
// this process meanwhile. False when that process cannot be reached or does not answer in time.
// With `hangCheckMs`, a process that stops serving altogether is given up on (see kHangCheckMs).
bool Exchange(unsigned slot, const proto::Request& request, proto::Reply* reply,
              int timeoutMs = kCallTimeoutMs, int hangCheckMs = 0);
// Sends `request` to the process owning `hwnd` (this one included).
bool ExchangeFor(HWND hwnd, const proto::Request& request, proto::Reply* reply,
                 int timeoutMs = kCallTimeoutMs);

// The station directory; empty when there is none.
const std::string& Directory();
// This task's top-level windows (foreign desktop windows are not ours).
std::vector<HWND> TopLevelWindows();
// The class name of `hwnd`, "" when it is no window.
std::string ClassOf(HWND hwnd);
// What this process leaves for others to read once it is gone: its top-level windows.
std::string ComposeWill();
// Main thread, from Call: the answer of a window of a departed process while it is being
// destroyed for the hooks; nullopt for any other window.
std::optional<int32_t> DepartedCall(HWND hwnd, Op op, int32_t a, std::string* text);

// Main thread: runs a request with this process's USER.
proto::Reply Serve(const proto::Request& request);
proto::Reply RunService(uint8_t id, const std::string& payload);

}  // namespace win16::station
