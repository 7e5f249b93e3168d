// The station between real processes: the peer program runs headless in the run's station and
// this process asks things of its windows, as another program (or win16ctl) would.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <csignal>

#include "kernel/handles.h"
#include "peer.h"
#include "station/internal.h"
#include "station/station.h"
#include "windows.h"

using namespace win16::station;
using stationtest::Peer;
using stationtest::StartPeer;
using stationtest::StopPeer;

namespace {

int64_t MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

std::string Title(HWND hwnd) {
  std::string text;
  Call(hwnd, Op::GetWindowText, 0, 0, 0, &text);
  return text;
}

// Injected input is queued; the window sees it when its message loop next runs.
bool TitleBecomes(HWND hwnd, const std::string& title) {
  return testenv::WaitFor([&] { return Title(hwnd) == title; }, 5000);
}

class Station : public ::testing::Test {
 protected:
  void TearDown() override {
    for (Peer* p : {&a_, &b_}) StopPeer(*p);
  }
  Peer a_, b_;
};

TEST_F(Station, FindsTheWindowsOfOtherProcesses) {
  a_ = StartPeer("PeerOne", "First Peer");
  ASSERT_NE(a_.hwnd, 0);
  EXPECT_NE(win16::SlotOf(a_.hwnd), 0u);
  struct {
    const char* className;
    const char* title;
    bool found;
  } cases[] = {
      {"PeerOne", nullptr, true},      {"peerone", "FIRST PEER", true}, {"PeerOne", "Other", false},
      {"NoSuchClass", nullptr, false}, {nullptr, "First Peer", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindElsewhere(c.className, c.title), c.found ? a_.hwnd : 0)
        << (c.className ? c.className : "NULL") << " / " << (c.title ? c.title : "NULL");
}

TEST_F(Station, RunsEachOpInTheOwningProcess) {
  a_ = StartPeer("PeerOne", "First Peer");
  ASSERT_NE(a_.hwnd, 0);
  HWND h = a_.hwnd;
  std::string text;
  bool ok = false;
  EXPECT_EQ(Call(h, Op::IsWindow, 0, 0, 0, nullptr, &ok), 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Call(h, Op::IsWindowVisible), 1);
  EXPECT_EQ(Call(h, Op::SendMessage, WM_USER + 1, 20, 2), 42);
  EXPECT_EQ(Call(h, Op::PostMessage, WM_NULL), 1);
  EXPECT_EQ(Call(h, Op::GetClassName, 0, 0, 0, &text), 7);
  EXPECT_EQ(text, "PeerOne");
  EXPECT_EQ(Title(h), "First Peer");
  EXPECT_TRUE(Call(h, Op::GetWindowLong, GWL_STYLE) & WS_CAPTION);
  EXPECT_EQ(Call(h, Op::GetParent), 0);
  HWND child = HWND(Call(h, Op::GetWindow, GW_CHILD));
  EXPECT_EQ(win16::SlotOf(child), win16::SlotOf(h));
  EXPECT_EQ(Call(child, Op::GetParent), h);
  HINSTANCE instance = HINSTANCE(Call(h, Op::GetWindowWord, GWW_HINSTANCE));
  EXPECT_GT(Call(h, Op::GetModuleFileName, instance, 0, 0, &text), 0);
  EXPECT_EQ(text, STATION_PEER);

  EXPECT_EQ(Call(h, Op::ShowWindow, SW_MINIMIZE), 1);  // was visible
  EXPECT_EQ(Call(h, Op::IsIconic), 1);
  Call(h, Op::ShowWindow, SW_SHOWMAXIMIZED);
  EXPECT_EQ(Call(h, Op::IsIconic), 0);
  EXPECT_EQ(Call(h, Op::IsZoomed), 1);
  Call(h, Op::ShowWindow, SW_RESTORE);
  EXPECT_EQ(Call(h, Op::SetWindowPos, SWP_NOZORDER, MAKELONG(5, 6), MAKELONG(300, 200)), 1);
  EXPECT_EQ(Call(h, Op::BringWindowToTop), 1);

  Call(h, Op::ShowWindow, SW_HIDE);
  EXPECT_EQ(Call(h, Op::IsWindowVisible), 0);
  EXPECT_EQ(FindElsewhere("PeerOne", nullptr), h);  // hidden windows are found too
}

TEST_F(Station, ASecondCopyRestoresTheFirst) {
  auto env = stationtest::PeerEnv();
  env["WIN16_SHOW"] = "SW_SHOWMINNOACTIVE";
  a_ = StartPeer("PeerOne", "First Peer", env);
  ASSERT_NE(a_.hwnd, 0);
  ASSERT_EQ(Call(a_.hwnd, Op::IsIconic), 1);

  testenv::TempDir logs;
  auto second =
      testenv::Start({STATION_PEER, "second", "PeerOne"}, stationtest::PeerEnv(), logs.path());
  EXPECT_EQ(testenv::WaitExit(second, 10000), 0) << testenv::ReadFile(second.err);
  EXPECT_EQ(Call(a_.hwnd, Op::IsIconic), 0);
  EXPECT_EQ(Call(a_.hwnd, Op::IsWindowVisible), 1);

  auto lonely =
      testenv::Start({STATION_PEER, "second", "NoSuchClass"}, stationtest::PeerEnv(), logs.path());
  EXPECT_EQ(testenv::WaitExit(lonely, 10000), 1);
}

TEST_F(Station, ProcessesCallingEachOtherDoNotDeadlock) {
  a_ = StartPeer("PeerOne", "A");
  b_ = StartPeer("PeerTwo", "B");
  ASSERT_TRUE(a_.hwnd && b_.hwnd);
  EXPECT_NE(win16::SlotOf(a_.hwnd), win16::SlotOf(b_.hwnd));
  // A waits on B, which calls back into A while A waits, and so on.
  bool ok = false;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Call(a_.hwnd, Op::SendMessage, WM_USER + 2, b_.hwnd, 5, nullptr, &ok), 105);
  EXPECT_TRUE(ok);
  EXPECT_LT(MsSince(start), kCallTimeoutMs);
}

TEST_F(Station, ServicesAnswerOtherProcesses) {
  a_ = StartPeer("PeerOne", "A");
  ASSERT_NE(a_.hwnd, 0);
  unsigned slot = win16::SlotOf(a_.hwnd);
  std::string answer;
  EXPECT_TRUE(Ask(slot, 200, std::string("hi\0there", 8), &answer));
  EXPECT_EQ(answer, std::string("echo:hi\0there", 13));
  EXPECT_FALSE(Ask(slot, 201, "nobody", &answer));
  EXPECT_FALSE(Ask(slot == 31 ? 30 : slot + 1, 200, "nobody", &answer));
  EXPECT_EQ(SlotsOffering(200), std::vector<unsigned>{slot});
  EXPECT_EQ(SlotsOffering(201), std::vector<unsigned>{});
}

TEST_F(Station, AGoneProcessFailsFastAndFreesItsSlot) {
  a_ = StartPeer("PeerOne", "A");
  ASSERT_NE(a_.hwnd, 0);
  unsigned slot = win16::SlotOf(a_.hwnd);
  HWND gone = a_.hwnd;
  StopPeer(a_);

  auto start = std::chrono::steady_clock::now();
  bool ok = true;
  EXPECT_EQ(Call(gone, Op::IsWindow, 0, 0, 0, nullptr, &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_EQ(FindElsewhere("PeerOne", nullptr), 0);
  for (unsigned s : OtherSlots()) EXPECT_NE(s, slot);

  b_ = StartPeer("PeerTwo", "B");  // takes the freed slot over its stale socket
  ASSERT_NE(b_.hwnd, 0);
  EXPECT_EQ(win16::SlotOf(b_.hwnd), slot);
}

TEST_F(Station, ASlowAnswerTimesOutAndTheNextCallWorks) {
  a_ = StartPeer("PeerOne", "A");
  ASSERT_NE(a_.hwnd, 0);
  proto::Request busy;
  busy.kind = proto::Kind::Call;
  busy.op = Op::SendMessage;
  busy.hwnd = a_.hwnd;
  busy.a = WM_USER + 3;
  busy.c = 1500;
  proto::Reply reply;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Exchange(win16::SlotOf(a_.hwnd), busy, &reply, 200));
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_EQ(Call(a_.hwnd, Op::SendMessage, WM_USER + 1, 1, 1), 3);
}

TEST_F(Station, AutomationActsLikeAUser) {
  a_ = StartPeer("PeerOne", "First Peer");
  ASSERT_NE(a_.hwnd, 0);
  HWND h = a_.hwnd;

  auto windows = ListWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].hwnd, h);
  EXPECT_EQ(windows[0].className, "PeerOne");
  EXPECT_EQ(windows[0].text, "First Peer");
  EXPECT_EQ(windows[0].pid, a_.process.pid);
  EXPECT_TRUE(windows[0].flags & kVisible);

  std::vector<WindowInfo> children;
  ASSERT_TRUE(ListChildren(h, &children));
  ASSERT_EQ(children.size(), 2u);
  std::sort(children.begin(), children.end(), [](auto& x, auto& y) { return x.id < y.id; });
  EXPECT_EQ(children[0].id, 1);
  EXPECT_EQ(children[0].text, "OK");
  EXPECT_TRUE(children[0].flags & kVisible);
  EXPECT_EQ(children[1].id, 2);
  EXPECT_FALSE(children[1].flags & kVisible);

  // Keys go to the window's focus, which a click on the button would move: keys first.
  EXPECT_TRUE(Key(h, VK_F1 + 4));
  EXPECT_TRUE(TitleBecomes(h, "key 116")) << Title(h);
  EXPECT_TRUE(Type(h, "abc"));
  EXPECT_TRUE(TitleBecomes(h, "typed abc")) << Title(h);
  EXPECT_TRUE(Press(h, 1));
  EXPECT_TRUE(TitleBecomes(h, "pressed 1")) << Title(h);
  EXPECT_TRUE(Press(h, 2));  // hidden: BN_CLICKED
  EXPECT_TRUE(TitleBecomes(h, "pressed 2")) << Title(h);
  EXPECT_FALSE(Press(h, 99));
  EXPECT_TRUE(Click(h, 150, 100));
  EXPECT_TRUE(TitleBecomes(h, "click 150 100")) << Title(h);

  testenv::TempDir out;
  ASSERT_TRUE(Screenshot(h, out / "shot.png"));
  EXPECT_EQ(testenv::ReadFile(out / "shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_FALSE(Screenshot(HWND(h + 1000), out / "none.png"));
}

TEST_F(Station, AStationDirectoryOthersCanEnterIsRefused) {
  testenv::TempDir runtime;
  mkdir((runtime / "win16").c_str(), 0755);
  chmod((runtime / "win16").c_str(), 0755);
  auto env = stationtest::PeerEnv();
  env["XDG_RUNTIME_DIR"] = runtime.path();
  a_.process = testenv::Start({STATION_PEER, "Alone", "Alone"}, env, runtime.path());
  EXPECT_TRUE(testenv::WaitFor(
      [&] {
        return testenv::ReadFile(a_.process.err).find("accessible to other users") !=
               std::string::npos;
      },
      10000))
      << testenv::ReadFile(a_.process.err);
  EXPECT_FALSE(testenv::FileExists(runtime / "win16/slot-1.sock"));
}

}  // namespace
