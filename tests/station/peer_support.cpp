#include "peer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdlib>

#include "station/station.h"

namespace stationtest {

namespace {
testenv::TempDir& Root() {
  static testenv::TempDir dir;
  return dir;
}

// The station directory is fixed at first use: point this process at the run's own.
struct RuntimeEnvironment : ::testing::Environment {
  void SetUp() override { setenv("XDG_RUNTIME_DIR", RuntimeDir().c_str(), 1); }
};
const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment);
}  // namespace

const std::string& RuntimeDir() {
  static std::string dir = Root() / "run";
  static bool made = (mkdir(dir.c_str(), 0700), true);
  (void)made;
  return dir;
}

std::map<std::string, std::string> PeerEnv() {
  return {{"XDG_RUNTIME_DIR", RuntimeDir()},
          {"WIN16_DISPLAY", "headless"},
          {"WIN16_AUDIO", "null"},
          {"WIN16_WINDIR", Root().path()}};
}

Peer StartPeer(const std::string& className, const std::string& title,
               std::map<std::string, std::string> env) {
  Peer peer;
  peer.process = testenv::Start({STATION_PEER, className, title}, env, Root().path());
  testenv::WaitFor(
      [&] { return (peer.hwnd = win16::station::FindElsewhere(className.c_str(), nullptr)) != 0; },
      10000);
  return peer;
}

void StopPeer(Peer& peer) {
  if (peer.process.pid > 0) {
    testenv::Signal(peer.process, SIGKILL);
    testenv::WaitExit(peer.process, 5000);
    peer.process.pid = -1;
  }
}

}  // namespace stationtest
