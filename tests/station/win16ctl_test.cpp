// win16ctl as a user runs it, against the peer program in the run's station.
#include <gtest/gtest.h>

#include <regex>

#include "peer.h"

using stationtest::Peer;
using stationtest::StartPeer;
using stationtest::StopPeer;

namespace {

struct CtlResult {
  int code;
  std::string out, err;
};

class Win16ctl : public ::testing::Test {
 protected:
  void TearDown() override { StopPeer(peer_); }

  CtlResult Ctl(std::vector<std::string> args, std::string runtimeDir = stationtest::RuntimeDir()) {
    args.insert(args.begin(), testenv::BinPath("win16ctl"));
    auto p = testenv::Start(args, {{"XDG_RUNTIME_DIR", runtimeDir}}, logs_.path());
    int code = testenv::WaitExit(p, 20000);
    return {code, testenv::ReadFile(p.out), testenv::ReadFile(p.err)};
  }
  std::string Hex(HWND hwnd) {
    char buf[8];
    snprintf(buf, sizeof buf, "0x%04X", hwnd);
    return buf;
  }
  std::string ListLine() {
    CtlResult r = Ctl({"list"});
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  }

  testenv::TempDir logs_;
  Peer peer_;
};

TEST_F(Win16ctl, ListsWindowsWithTheirState) {
  peer_ = StartPeer("PeerOne", "First \"Peer\"");
  ASSERT_NE(peer_.hwnd, 0);
  std::string pid = std::to_string(peer_.process.pid);
  EXPECT_EQ(ListLine(), Hex(peer_.hwnd) + " PeerOne \"First \\\"Peer\\\"\" " + pid + " visible\n");
  ASSERT_EQ(Ctl({"send", "PeerOne", "WM_SYSCOMMAND", "SC_MINIMIZE"}).code, 0);
  EXPECT_EQ(ListLine(),
            Hex(peer_.hwnd) + " PeerOne \"First \\\"Peer\\\"\" " + pid + " visible iconic\n");
  ASSERT_EQ(Ctl({"post", Hex(peer_.hwnd), "WM_SYSCOMMAND", "0xF030"}).code, 0);
  EXPECT_TRUE(
      testenv::WaitFor([&] { return ListLine().find(" maximized") != std::string::npos; }, 5000));
  ASSERT_EQ(Ctl({"send", "PeerOne", "0x404", "SW_HIDE"}).code, 0);
  EXPECT_NE(ListLine().find(" hidden"), std::string::npos);
}

TEST_F(Win16ctl, SendsAndPostsMessages) {
  peer_ = StartPeer("PeerOne", "P");
  ASSERT_NE(peer_.hwnd, 0);
  struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"send", "PeerOne", "0x401", "20", "2"}, "42\n"},
      {{"send", Hex(peer_.hwnd), "1025", "0x10", "-1"}, "31\n"},
      {{"send", std::to_string(peer_.hwnd), "WM_USER", "0", "0"}, "0\n"},
  };
  for (const auto& c : cases) {
    CtlResult r = Ctl(c.args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[2];
  }
  EXPECT_EQ(Ctl({"post", "PeerOne", "WM_CLOSE"}).code, 0);
  EXPECT_EQ(testenv::WaitExit(peer_.process, 5000), 0);
}

TEST_F(Win16ctl, DrivesControlsAndInput) {
  peer_ = StartPeer("PeerOne", "P");
  ASSERT_NE(peer_.hwnd, 0);
  CtlResult children = Ctl({"children", "PeerOne"});
  ASSERT_EQ(children.code, 0) << children.err;
  for (const char* line : {"1 Button \"OK\" visible", "2 Button \"Hidden\" hidden"}) {
    std::regex pattern(std::string("(^|\n)0x[0-9A-F]{4} ") + line + "\n");
    EXPECT_TRUE(std::regex_search(children.out, pattern)) << children.out;
  }

  auto title = [&] {
    std::string line = ListLine();
    size_t q = line.find('"');
    return line.substr(q + 1, line.find('"', q + 1) - q - 1);
  };
  struct {
    std::vector<std::string> args;
    std::string title;
  } cases[] = {
      {{"key", "PeerOne", "VK_F5"}, "key 116"},  // before a click moves the focus
      {{"type", "PeerOne", "hi"}, "typed hi"},
      {{"press", "PeerOne", "1"}, "pressed 1"},
      {{"click", "PeerOne", "150", "100"}, "click 150 100"},
  };
  for (const auto& c : cases) {
    CtlResult r = Ctl(c.args);
    EXPECT_EQ(r.code, 0) << c.args[0] << ": " << r.err;
    EXPECT_TRUE(testenv::WaitFor([&] { return title() == c.title; }, 5000)) << title();
  }
  CtlResult shot = Ctl({"screenshot", "PeerOne", logs_ / "peer.png"});
  EXPECT_EQ(shot.code, 0) << shot.err;
  EXPECT_EQ(testenv::ReadFile(logs_ / "peer.png").substr(0, 4), "\x89PNG");
}

TEST_F(Win16ctl, WaitsForAWindow) {
  auto waiter = testenv::Start({testenv::BinPath("win16ctl"), "wait", "PeerLate", "15000"},
                               {{"XDG_RUNTIME_DIR", stationtest::RuntimeDir()}}, logs_.path());
  peer_ = StartPeer("PeerLate", "late");
  EXPECT_EQ(testenv::WaitExit(waiter, 15000), 0) << testenv::ReadFile(waiter.err);
  EXPECT_EQ(Ctl({"wait", "NoSuchClass", "100"}).code, 1);
}

TEST_F(Win16ctl, ExitCodesTellUsageFromAbsence) {
  testenv::TempDir empty;
  struct {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{}, 2, "usage"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"send", "PeerOne"}, 2, "usage: win16ctl send"},
      {{"send", "PeerOne", "WM_NOSUCH"}, 2, "bad message"},
      {{"click", "PeerOne", "1", "y"}, 2, "bad y"},
      {{"list"}, 1, "no platform program"},
      {{"send", "PeerOne", "WM_CLOSE"}, 1, "no platform program"},
  };
  for (const auto& c : cases) {
    CtlResult r = Ctl(c.args, empty.path());  // another runtime directory: another station
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  peer_ = StartPeer("PeerOne", "P");
  ASSERT_NE(peer_.hwnd, 0);
  CtlResult r = Ctl({"send", "NoSuchClass", "WM_CLOSE"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no window NoSuchClass"), std::string::npos) << r.err;
  EXPECT_EQ(Ctl({"press", "PeerOne", "99"}).code, 1);
  EXPECT_EQ(Ctl({"list"}, empty.path()).code, 1);  // the peer is invisible from there
}

}  // namespace
