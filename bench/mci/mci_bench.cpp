// MCI figures. Each runs the real path through the capture driver (paced like a sound card)
// and the headless display, and reports what a user would feel: the share of a core used
// while media plays, how soon a MIDI file sounds after "play", and what the SoundFont costs
// (in the synthesizer's own process, reported beside ours).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"

namespace {

struct Scratch {
  std::string dir;
  Scratch() {
    char tmpl[] = "/tmp/mci-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    setenv("WIN16_AUDIO", ("capture:" + dir + "/capture").c_str(), 1);
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("WIN16_WINDIR", dir.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

std::string Media(const char* name) {
  TheScratch();
  return std::string(WIN16_MEDIA_DIR) + "/" + name;
}

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long RssKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The synthesizer's own process (win16-synth), whose work is not in this process's figures:
// its CPU seconds and resident KiB, zero while none runs.
struct SynthUse {
  double cpuSeconds = 0;
  long rssKb = 0;
};
SynthUse Synth() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    size_t name = stat.find(" (win16-synth) ");
    if (name == std::string::npos) continue;
    std::istringstream rest(stat.substr(name + 15));  // from the third field, the state, on
    std::vector<std::string> field(3);
    for (std::string f; rest >> f;) field.push_back(f);
    if (field.size() < 25 || std::stol(field[4]) != getpid()) continue;
    double tick = double(sysconf(_SC_CLK_TCK));
    return {(std::stod(field[14]) + std::stod(field[15])) / tick,
            std::stol(field[24]) * (sysconf(_SC_PAGESIZE) / 1024)};
  }
  return {};
}

std::string Mode() {
  char reply[32] = "";
  mciSendString("status doit mode", reply, sizeof reply, 0);
  return reply;
}

// Registered first, so it runs first: the first open loads the SoundFont.
void BM_SoundFontMemory(benchmark::State& state) {
  std::string open = "open sequencer!" + Media("tune.mid") + " alias doit";
  for (auto _ : state) {
    waveOutGetNumDevs();  // the audio device, so that only the synthesizer is counted
    long before = RssKb();
    auto start = std::chrono::steady_clock::now();
    mciSendString(open.c_str(), nullptr, 0, 0);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["rss_added_mb"] = (RssKb() - before) / 1024.0;
    state.counters["synth_process_rss_mb"] = Synth().rssKb / 1024.0;
    mciSendString("close doit", nullptr, 0, 0);
  }
}
BENCHMARK(BM_SoundFontMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Plays `open` to its end, waiting either by sleeping between mode queries or in the program's
// wait loop (PeekMessage until the queue is empty, then the mode query); reports CPU per wall time.
void PlayAndMeasure(benchmark::State& state, const std::string& open, bool peekLoop) {
  for (auto _ : state) {
    if (mciSendString(open.c_str(), nullptr, 0, 0) != 0) {
      state.SkipWithError("cannot open the medium");
      return;
    }
    double cpu = CpuSeconds(), wall = WallSeconds(), synth = Synth().cpuSeconds;
    long polls = 0;
    mciSendString("play doit", nullptr, 0, 0);
    while (true) {
      if (peekLoop) {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
          TranslateMessage(&msg);
          DispatchMessage(&msg);
        }
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ++polls;
      std::string mode = Mode();
      if (mode != "playing") break;
    }
    cpu = CpuSeconds() - cpu;
    wall = WallSeconds() - wall;
    synth = Synth().cpuSeconds - synth;  // its start, if this song started it, is left out
    mciSendString("close doit", nullptr, 0, 0);
    state.SetIterationTime(wall);
    state.counters["cpu_pct_of_core"] = 100.0 * cpu / wall;
    state.counters["synth_process_cpu_pct_of_core"] = 100.0 * synth / wall;
    state.counters["mode_polls_per_s"] = polls / wall;
  }
}

void BM_MidiPlaysCpu(benchmark::State& state) {
  PlayAndMeasure(state, "open sequencer!" + Media("tune.mid") + " alias doit", false);
}
BENCHMARK(BM_MidiPlaysCpu)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MidiPlaysInPeekMessageWaitLoopCpu(benchmark::State& state) {
  PlayAndMeasure(state, "open sequencer!" + Media("tune.mid") + " alias doit", true);
}
BENCHMARK(BM_MidiPlaysInPeekMessageWaitLoopCpu)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ClipPlaysCpu(benchmark::State& state) {
  PlayAndMeasure(state, "open " + Media("clip.avi") + " alias doit", false);
}
BENCHMARK(BM_ClipPlaysCpu)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClipPlaysInPeekMessageWaitLoopCpu(benchmark::State& state) {
  PlayAndMeasure(state, "open " + Media("clip.avi") + " alias doit", true);
}
BENCHMARK(BM_ClipPlaysInPeekMessageWaitLoopCpu)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From "play" to the first mixer period that rendered the song (its position leaves 0).
void BM_PlayToFirstMidiSample(benchmark::State& state) {
  std::string open = "open sequencer!" + Media("tune.mid") + " alias doit";
  for (auto _ : state) {
    mciSendString(open.c_str(), nullptr, 0, 0);
    char reply[32] = "0";
    auto start = std::chrono::steady_clock::now();
    mciSendString("play doit", nullptr, 0, 0);
    while (std::string(reply) == "0") {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      mciSendString("status doit position", reply, sizeof reply, 0);
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    mciSendString("close doit", nullptr, 0, 0);
  }
}
BENCHMARK(BM_PlayToFirstMidiSample)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
