// Costs on the road from an event to a sound: the hook procedures (a chain call, a few
// comparisons, at most one post or send), a key press through DispatchEventMessage, and a hook
// call relayed to the process that holds the hook (a real tinko started for it).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "events/dispatch.h"
#include "events/eventmsg.h"
#include "hooklib/vornax.h"
#include "station/station.h"
#include "user/hooks.h"

extern char** environ;

namespace {

void WriteWave(const std::string& path) {
  const uint32_t count = 2205;
  std::ofstream out(path, std::ios::binary);
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i)));
  };
  out << "RIFF";
  put(36 + count, 4);
  out << "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(22050, 4), put(1, 2), put(8, 2);
  out << "data";
  put(count, 4);
  for (uint32_t i = 0; i < count; ++i) out.put(char(128 + int(10 * std::sin(i * 0.1))));
}

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_HOOK_FIRST && message <= WM_HOOK_LAST) return 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Setup {
  std::string dir;
  HWND sink = 0;
  Setup() {
    char tmpl[] = "/tmp/events-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    mkdir((dir + "/run").c_str(), 0700);
    mkdir((dir + "/win").c_str(), 0755);
    setenv("WIN16_WINDIR", (dir + "/win").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    // Captured, so a click sound really starts a voice (and is logged: keep its runs short).
    setenv("WIN16_AUDIO", ("capture:" + dir + "/capture").c_str(), 1);
    setenv("WIN16_DISPLAY", "headless", 1);
    WriteWave(dir + "/key.wav");
    std::ofstream(dir + "/win/tinko.ini") << "[systemsounds]\nMouseClick=\n";
    lstrcpy(g_iniPath, "tinko.ini");
    WNDCLASS wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.lpszClassName = "BenchSink";
    RegisterClass(&wc);
    sink = CreateWindow("BenchSink", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    g_hwndNotify = sink;
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_HookCall_KeyDownSent(benchmark::State& state) {
  TheSetup();
  for (auto _ : state) benchmark::DoNotOptimize(KBPROC(HC_ACTION, 'A', 0x001E0001));
}
BENCHMARK(BM_HookCall_KeyDownSent);

void BM_HookCall_MouseMoveIgnored(benchmark::State& state) {
  TheSetup();
  MOUSEHOOKSTRUCT mh{};
  for (auto _ : state) benchmark::DoNotOptimize(MOUSEPROC(HC_ACTION, WM_MOUSEMOVE, LPARAM(&mh)));
}
BENCHMARK(BM_HookCall_MouseMoveIgnored);

// A post, and (every 256 calls) taking the posts off the queue again.
void BM_HookCall_MoveSizePosted(benchmark::State& state) {
  HWND sink = TheSetup().sink;
  RECT r{};
  int n = 0;
  MSG msg;
  for (auto _ : state) {
    SOUNDPROC(HCBT_MOVESIZE, sink, LPARAM(&r));
    if (++n % 256 == 0)
      while (PeekMessage(&msg, sink, 0, 0, PM_REMOVE)) {
      }
  }
  while (PeekMessage(&msg, sink, 0, 0, PM_REMOVE)) {
  }
}
BENCHMARK(BM_HookCall_MoveSizePosted);

void BM_KeyPress_FilledCache(benchmark::State& state) {
  lstrcpy(g_keyClickSound, (TheSetup().dir + "/key.wav").c_str());
  for (auto _ : state) DispatchEventMessage(WM_HOOK_KEY, 'A', 0x001E0001);
  sndPlaySound(NULL, 0);
}
BENCHMARK(BM_KeyPress_FilledCache)->Iterations(5000);

// KeyClick absent: every press reads the settings file and plays nothing.
void BM_KeyPress_EmptyCache(benchmark::State& state) {
  TheSetup();
  for (auto _ : state) {
    g_keyClickSound[0] = '\0';
    DispatchEventMessage(WM_HOOK_KEY, 'A', 0x001E0001);
  }
}
BENCHMARK(BM_KeyPress_EmptyCache);

// A keyboard hook call in this process, answered by the hooks of a running tinko.
void BM_RelayedHookCall(benchmark::State& state) {
  TheSetup();
  win16::station::Start();
  std::string tinko = std::string(WIN16_BIN_DIR) + "/tinko";
  char* argv[] = {tinko.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, tinko.c_str(), nullptr, nullptr, argv, environ) != 0) {
    state.SkipWithError("cannot start tinko");
    return;
  }
  for (int i = 0; i < 500 && win16::station::SlotsOffering(win16::station::kHookService).empty();
       ++i)
    usleep(10 * 1000);
  usleep(200 * 1000);  // past the relay's cache of who offers what
  if (win16::station::SlotsOffering(win16::station::kHookService).empty())
    state.SkipWithError("tinko offers no hooks");
  for (auto _ : state)
    benchmark::DoNotOptimize(win16::user::CallHook(WH_KEYBOARD, HC_NOREMOVE, 'A', 0x001E0001));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_RelayedHookCall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
