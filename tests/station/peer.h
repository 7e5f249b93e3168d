// Starting the station tests' peer program in the shared test station.
#pragma once
#include <map>
#include <string>

#include "support/testenv.h"
#include "win16/wintypes.h"

namespace stationtest {

// The temporary runtime directory every process of this test run shares.
const std::string& RuntimeDir();
// Environment for a platform process in this run: headless display, no audio, our station.
std::map<std::string, std::string> PeerEnv();

struct Peer {
  testenv::Process process;
  HWND hwnd = 0;
};
// Starts the peer with a window of `className` titled `title` and waits until the station
// finds it (hwnd stays 0 when it does not appear).
Peer StartPeer(const std::string& className, const std::string& title,
               std::map<std::string, std::string> env = PeerEnv());
void StopPeer(Peer& peer);

}  // namespace stationtest
