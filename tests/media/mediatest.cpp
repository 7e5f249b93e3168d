#include "media/mediatest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/globals.h"
#include "program/programenv.h"
#include "support/testenv.h"

namespace mediatest {

namespace {

testenv::TempDir& Scratch() {
  static testenv::TempDir dir;
  return dir;
}

std::string TraceFile() { return Scratch() / "trace.log"; }
size_t g_traceMark = 0;

// The sound channel traces each MCI command; set before anything traces.
class TraceEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("WIN16_TRACE", "sound", 1);
    setenv("WIN16_TRACE_FILE", TraceFile().c_str(), 1);
  }
};
testing::Environment* const g_trace = testing::AddGlobalTestEnvironment(new TraceEnvironment);

std::map<UINT, std::function<void()>> g_timers;
std::vector<UINT>* g_seen = nullptr;
std::function<void(UINT)>* g_onMessage = nullptr;

LRESULT CALLBACK StandInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    KillTimer(hwnd, wParam);
    auto found = g_timers.find(wParam);
    if (found == g_timers.end()) return 0;
    auto what = std::move(found->second);
    g_timers.erase(found);
    what();
    return 0;
  }
  if (g_seen) g_seen->push_back(message);
  if (g_onMessage && *g_onMessage) (*g_onMessage)(message);
  if (message == WM_SYSCOMMAND || message == WM_CLOSE) return 0;  // a close is only recorded
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::string Medium(const std::string& file, const std::string& relative) {
  static int serial = 0;
  std::string dir = Scratch() / ("m" + std::to_string(++serial));
  std::string path = dir + "/" + relative;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file(std::string(WIN16_MEDIA_DIR) + "/" + file, path);
  return path;
}

std::string MediumOfLength(const std::string& file, size_t length) {
  std::string base = Scratch() / ("long" + std::to_string(length)) + "/";
  std::string name = "tune" + file.substr(file.rfind('.'));
  std::string relative;
  while (base.size() + relative.size() + name.size() < length) {
    size_t room = length - base.size() - relative.size() - name.size();
    if (room <= 100) {
      relative += std::string(room, 'x').replace(0, 1, "_");
      break;
    }
    relative += std::string(90, 'd') + "/";
  }
  // The filler sits in front of the name: "_xxxtune.mid".
  std::string path = base + relative + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file(std::string(WIN16_MEDIA_DIR) + "/" + file, path);
  return path;
}

std::vector<std::string> MciSent() {
  std::string text = testenv::ReadFile(TraceFile());
  std::istringstream in(text.substr(std::min(g_traceMark, text.size())));
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    size_t at = line.find("mci \"");
    if (at == std::string::npos) continue;
    at += 5;
    size_t end = line.rfind("\" -> ");
    if (end != std::string::npos && end >= at) out.push_back(line.substr(at, end - at));
  }
  return out;
}

void ForgetMci() { g_traceMark = testenv::ReadFile(TraceFile()).size(); }

void MediaTest::SetUp() {
  InProcessTest::SetUp();
  WNDCLASS wc{};
  wc.lpfnWndProc = StandInProc;
  wc.lpszClassName = "MediaStandIn";
  RegisterClass(&wc);  // fails harmlessly after the first test
  window_ = CreateWindow("MediaStandIn", "stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL,
                         NULL, NULL, NULL);
  ASSERT_NE(window_, 0);
  g_hwndMain = window_;
  g_seen = &seen_;
  g_onMessage = &onMessage_;
  g_mciOpen = 0;
  g_midiDevices = 1;
  g_aviAvailable = 1;
  ForgetMci();
}

void MediaTest::TearDown() {
  g_seen = nullptr;
  g_onMessage = nullptr;
  g_timers.clear();
  if (IsWindow(window_)) DestroyWindow(window_);
  mciSendString("close all", NULL, 0, NULL);
  InProcessTest::TearDown();
}

void MediaTest::After(int ms, std::function<void()> what) {
  static UINT next = 100;
  g_timers[++next] = std::move(what);
  SetTimer(window_, next, UINT(ms), NULL);
}

std::vector<std::string> MediaTest::Sources(const std::string& event,
                                            const std::string& voice) const {
  std::vector<std::string> out;
  for (const auto& r : programtest::ReadSoundLog(programtest::CaptureDir()))
    if (r.event == event && r.voice == voice) out.push_back(r.source);
  return out;
}

}  // namespace mediatest
