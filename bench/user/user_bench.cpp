// Costs of the window manager's hot paths, on the headless display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "user/inject.h"
#include "win16/user.h"

namespace {

int g_hookCalls = 0;

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return LRESULT(wParam) + 1;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CountingHook(int code, WPARAM, LPARAM) {
  if (code >= 0) ++g_hookCalls;
  return 0;
}

HWND MainWindow() {
  static HWND hwnd = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchClass";
    RegisterClass(&wc);
    HWND h = CreateWindow("BenchClass", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300,
                          0, 0, 0, nullptr);
    SetFocus(h);
    return h;
  }();
  return hwnd;
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void BM_SendMessage(benchmark::State& state) {
  HWND hwnd = MainWindow();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER, 1, 0));
}
BENCHMARK(BM_SendMessage);

void BM_PostPeekDispatch(benchmark::State& state) {
  HWND hwnd = MainWindow();
  Pump();
  MSG msg;
  for (auto _ : state) {
    PostMessage(hwnd, WM_USER, 1, 0);
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
    DispatchMessage(&msg);
  }
}
BENCHMARK(BM_PostPeekDispatch);

// One key press and release, from the input event to the window, through a keyboard hook.
void BM_KeyPressThroughHook(benchmark::State& state) {
  HWND hwnd = MainWindow();
  SetFocus(hwnd);
  HHOOK hook = SetWindowsHookEx(WH_KEYBOARD, CountingHook, 0, 0);
  g_hookCalls = 0;
  for (auto _ : state) {
    win16::user::InjectKey('A', true);
    win16::user::InjectKey('A', false);
    Pump();
  }
  UnhookWindowsHookEx(hook);
  state.counters["hook calls per press"] = double(g_hookCalls) / double(state.iterations()) / 2;
}
BENCHMARK(BM_KeyPressThroughHook);

void BM_CreateDestroyChild(benchmark::State& state) {
  HWND parent = MainWindow();
  for (auto _ : state) {
    HWND child = CreateWindow("BenchClass", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, parent,
                              HMENU(1), 0, nullptr);
    DestroyWindow(child);
  }
  Pump();
}
BENCHMARK(BM_CreateDestroyChild);

// Invalidating and repainting a 400x300 window: frame, background erase.
void BM_Repaint(benchmark::State& state) {
  HWND hwnd = MainWindow();
  for (auto _ : state) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
}
BENCHMARK(BM_Repaint);

}  // namespace

int main(int argc, char** argv) {
  auto dir = std::filesystem::temp_directory_path() / "win16-user-bench";
  std::filesystem::create_directories(dir);
  setenv("WIN16_DISPLAY", "headless", 1);
  setenv("WIN16_AUDIO", "null", 1);
  setenv("WIN16_WINDIR", dir.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
