// The random draw over a directory of 10,000 files (9,000 of them wave files): one draw once
// the directory is listed, one whole PlayEventSound for an event assigned "<random1>" (the
// settings file read, the draw and the wave started, with the null audio device), and one
// listing, which a change of the directory costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "events/lookup.h"
#include "events/randomdraw.h"

namespace {

constexpr int kFiles = 10000;

struct Setup {
  std::string dir, sounds;
  Setup() {
    char tmpl[] = "/tmp/random-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    sounds = dir + "/sounds";
    mkdir(sounds.c_str(), 0755);
    mkdir((dir + "/run").c_str(), 0700);
    mkdir((dir + "/win").c_str(), 0755);
    setenv("WIN16_WINDIR", (dir + "/win").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    setenv("WIN16_AUDIO", "null", 1);
    setenv("WIN16_DISPLAY", "headless", 1);
    // A tiny valid wave, written once and linked under every wave name.
    std::string wave = dir + "/one.wav";
    {
      std::ofstream out(wave, std::ios::binary);
      const char header[] =
          "RIFF\x2c\0\0\0WAVEfmt "
          "\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x22\x56\0\0\x01\0\x08\0data\x08\0\0\0";
      out.write(header, sizeof header - 1);
      out.write("\x80\x80\x80\x80\x80\x80\x80\x80", 8);
    }
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      snprintf(name, sizeof name, i % 10 == 9 ? "note%05d.txt" : "tone%05d.wav", i);
      std::filesystem::create_hard_link(wave, sounds + "/" + name);
    }
    // Long unchanged: the listing made first stays.
    struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 600, 0}};
    utimensat(AT_FDCWD, sounds.c_str(), times, 0);
    std::ofstream(dir + "/win/tinko.ini")
        << "[appsounds]\nAppOpen=<random1>\n[random]\nDir1=" << sounds << "\nDir2=" << sounds
        << "\n";
    lstrcpy(g_iniPath, "tinko.ini");
    g_enabled = 1;
    g_waveDevices = 1;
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

void BM_RandomDrawOnceListed(benchmark::State& state) {
  TheSetup();
  char path[TEXTSIZE];
  DrawRandomFile(1, path);  // the listing
  for (auto _ : state) benchmark::DoNotOptimize(DrawRandomFile(1, path));
}
BENCHMARK(BM_RandomDrawOnceListed)->Unit(benchmark::kMicrosecond);

void BM_PlayEventSoundOfARandomName(benchmark::State& state) {
  TheSetup();
  char path[TEXTSIZE];
  DrawRandomFile(1, path);
  for (auto _ : state) benchmark::DoNotOptimize(PlayEventSound(0, "AppOpen", SND_ASYNC));
  sndPlaySound(NULL, 0);
}
BENCHMARK(BM_PlayEventSoundOfARandomName)->Unit(benchmark::kMicrosecond);

// Each draw after a new stamp of the directory lists it again.
void BM_ListingAfterAChange(benchmark::State& state) {
  Setup& s = TheSetup();
  char path[TEXTSIZE];
  time_t stamp = time(nullptr) - 100000;
  for (auto _ : state) {
    state.PauseTiming();
    stamp += 10;
    struct timespec times[2] = {{0, UTIME_OMIT}, {stamp, 0}};
    utimensat(AT_FDCWD, s.sounds.c_str(), times, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(DrawRandomFile(2, path));
  }
}
BENCHMARK(BM_ListingAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
