// One PlayEventSound in a settings file of a few dozen program sections: a lookup that reads
// every section and ends silent, and one that finds a wave file and is refused twice because
// a sound is already playing (SND_NOSTOP).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "events/lookup.h"
#include "kernel/modules.h"

namespace {

constexpr int kPrograms = 40;
const char* const kAppKeys[] = {"AppOpen",    "AppClose",  "AppMaximize", "AppMinimize",
                                "AppRestore", "AppUnZoom", "AppMoveSize"};

std::string ProgramPath(int i) {
  return "/usr/lib/program" + std::to_string(i) + "/bin/app" + std::to_string(i);
}

void WriteWave(const std::string& path, int seconds) {
  const uint32_t rate = 22050, count = rate * uint32_t(seconds);
  std::ofstream out(path, std::ios::binary);
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i)));
  };
  out << "RIFF";
  put(36 + count, 4);
  out << "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate, 4), put(1, 2), put(8, 2);
  out << "data";
  put(count, 4);
  for (uint32_t i = 0; i < count; ++i) out.put(char(128 + int(10 * std::sin(i * 0.1))));
}

struct Setup {
  std::string dir;
  HWND programWindow = 0, otherWindow = 0;

  Setup() {
    char tmpl[] = "/tmp/tinko-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    setenv("WIN16_WINDIR", (dir + "/win").c_str(), 1);
    setenv("WIN16_AUDIO", ("capture:" + dir + "/capture").c_str(), 1);
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    std::filesystem::create_directories(dir + "/win");
    WriteWave(dir + "/long.wav", 120);
    WriteWave(dir + "/short.wav", 1);

    std::ofstream ini(dir + "/win/tinko.ini");
    ini << "[appsounds]\n";
    for (const char* key : kAppKeys) ini << key << "=" << dir << "/short.wav\n";
    ini << "[systemsounds]\nSystemStart=" << dir << "/short.wav\nMouseClick=<none>\n";
    for (int i = 0; i < kPrograms; ++i) {
      ini << "[" << ProgramPath(i) << "]\n";
      for (const char* key : kAppKeys) ini << key << "=" << dir << "/short.wav\n";
    }
    ini.close();
    lstrcpy(g_iniPath, "tinko.ini");
    g_enabled = 1;

    programWindow = WindowOf(ProgramPath(kPrograms / 2).c_str(), "BenchProgram");
    otherWindow = WindowOf("/usr/bin/no-section", "BenchOther");
  }
  ~Setup() {
    sndPlaySound(NULL, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static HWND WindowOf(const char* path, const char* className) {
    HINSTANCE instance = win16::RegisterPseudoModule(path);
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    return CreateWindow(className, "", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, instance, NULL);
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_LookupEndsSilent(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) benchmark::DoNotOptimize(PlayEventSound(s.otherWindow, "MouseClick", 0x11));
}
BENCHMARK(BM_LookupEndsSilent);

void BM_LookupRefusedByPlayingSound(benchmark::State& state) {
  Setup& s = TheSetup();
  if (!sndPlaySound((s.dir + "/long.wav").c_str(), SND_ASYNC)) {
    state.SkipWithError("no sound could start");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(PlayEventSound(s.programWindow, "AppMoveSize", 0x11));
  // Still refused afterwards: every iteration measured the refusal, not a start.
  if (sndPlaySound((s.dir + "/short.wav").c_str(), SND_ASYNC | SND_NOSTOP))
    state.SkipWithError("the long sound was not playing");
  sndPlaySound(NULL, 0);
}
BENCHMARK(BM_LookupRefusedByPlayingSound);

}  // namespace

BENCHMARK_MAIN();
