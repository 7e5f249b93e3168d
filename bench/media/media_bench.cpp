// Tinko's media figures. In-process: from an event's lookup to the first MIDI sample in the
// mixer, measured inside the player's wait loop. Whole process: the real tinko playing a tune
// or a clip for SystemStart in its wait loop, its CPU from /proc/PID/stat over the clip, and
// its resident memory once the SoundFont is loaded.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/globals.h"
#include "events/lookup.h"
#include "support/testenv.h"

namespace {

using Clock = std::chrono::steady_clock;

testenv::TempDir& Scratch() {
  static testenv::TempDir dir;
  return dir;
}

std::string Media(const char* name) { return std::string(WIN16_MEDIA_DIR) + "/" + name; }

void InProcessEnvironment() {
  static bool done = false;
  if (done) return;
  done = true;
  mkdir((Scratch() / "win").c_str(), 0755);
  mkdir((Scratch() / "run").c_str(), 0700);
  setenv("WIN16_DISPLAY", "headless", 1);
  setenv("WIN16_AUDIO", ("capture:" + (Scratch() / "capture")).c_str(), 1);
  setenv("WIN16_WINDIR", (Scratch() / "win").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (Scratch() / "run").c_str(), 1);
}

// The probe window re-posts itself while the position is 0, so it runs inside the wait loop
// without letting the loop reach its mode query until the first sample was rendered.
#define WM_PROBE (WM_USER + 1)
Clock::time_point g_firstSample;
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PROBE) return DefWindowProc(hwnd, message, wParam, lParam);
  char position[32] = "";
  mciSendString("status doit position", position, sizeof position, NULL);
  if (position[0] && std::string(position) != "0") {
    g_firstSample = Clock::now();
    mciSendString("stop doit", NULL, 0, NULL);  // no need to hear the rest
  } else {
    PostMessage(hwnd, WM_PROBE, 0, 0);
  }
  return 0;
}

void EventToFirstMidiSample(benchmark::State& state) {
  InProcessEnvironment();
  static HWND probe = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "MidiProbe";
    RegisterClass(&wc);
    return CreateWindow("MidiProbe", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
  }();
  std::string ini = Scratch() / "win/tinko.ini";
  std::ofstream(ini) << "[systemsounds]\nIconHand=" << Media("tune.mid") << "\n";
  lstrcpy(g_iniPath, ini.c_str());
  g_enabled = 1;
  g_midiDevices = WORD(midiOutGetNumDevs());
  if (!g_midiDevices) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  for (auto _ : state) {
    g_hwndMain = probe;
    PostMessage(probe, WM_PROBE, 0, 0);
    g_firstSample = {};
    auto start = Clock::now();
    PlayEventSound(probe, "IconHand", SND_ASYNC | SND_NOSTOP);
    if (g_firstSample == Clock::time_point{}) {
      state.SkipWithError("the tune never sounded");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(g_firstSample - start).count());
  }
}

// Registered first: its single run loads the SoundFont.
void BM_EventToFirstMidiSampleCold(benchmark::State& state) { EventToFirstMidiSample(state); }
BENCHMARK(BM_EventToFirstMidiSampleCold)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EventToFirstMidiSampleWarm(benchmark::State& state) { EventToFirstMidiSample(state); }
BENCHMARK(BM_EventToFirstMidiSampleWarm)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- The real tinko ---

struct ProcStat {
  double cpuSeconds = 0;
  long rssKb = 0;
};

ProcStat ReadProc(int pid) {
  ProcStat out;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stoul(f);
      if (i == 15) stime = std::stoul(f);
    }
    out.cpuSeconds = double(utime + stime) / double(sysconf(_SC_CLK_TCK));
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) out.rssKb = std::stol(line.substr(6));
  return out;
}

bool LogHas(const std::string& capture, const std::string& event, const std::string& voice) {
  std::string log = testenv::ReadFile(capture + "/sound.log");
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos &&
        line.find("\"voice\":\"" + voice + "\"") != std::string::npos)
      return true;
  return false;
}

// Starts tinko with `startSound` for SystemStart and measures it from the start of that sound
// to its end, then its memory once it idles.
void TinkoPlays(benchmark::State& state, const std::string& startSound, const char* voice) {
  for (auto _ : state) {
    testenv::TempDir root;
    std::string win = root / "win", run = root / "run", capture = root / "capture";
    mkdir(win.c_str(), 0755);
    mkdir(run.c_str(), 0700);
    std::ofstream(win + "/tinko.ini")
        << "[systemsounds]\nSystemStart=" << startSound << "\nSystemExit=\n";
    std::map<std::string, std::string> env = {{"WIN16_DISPLAY", "headless"},
                                              {"WIN16_AUDIO", "capture:" + capture},
                                              {"XDG_RUNTIME_DIR", run},
                                              {"WIN16_WINDIR", win}};
    testenv::Process tinko = testenv::Start({testenv::BinPath("tinko")}, env, root.path());
    if (!testenv::WaitFor([&] { return LogHas(capture, "start", voice); }, 10000)) {
      testenv::WaitExit(tinko, 0);
      state.SkipWithError("the sound did not start");
      return;
    }
    ProcStat before = ReadProc(tinko.pid);
    auto start = Clock::now();
    testenv::WaitFor(
        [&] { return LogHas(capture, "end", voice) || LogHas(capture, "stop", voice); }, 10000);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    ProcStat after = ReadProc(tinko.pid);
    usleep(300 * 1000);
    ProcStat idle = ReadProc(tinko.pid);
    testenv::Signal(tinko, SIGTERM);
    testenv::WaitExit(tinko, 5000);
    state.SetIterationTime(wall);
    state.counters["cpu_pct_of_core"] = 100.0 * (after.cpuSeconds - before.cpuSeconds) / wall;
    state.counters["rss_mb_after"] = idle.rssKb / 1024.0;
  }
}

void BM_TinkoWaitLoopMidi(benchmark::State& state) { TinkoPlays(state, Media("tune.mid"), "midi"); }
BENCHMARK(BM_TinkoWaitLoopMidi)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TinkoWaitLoopClip(benchmark::State& state) {
  TinkoPlays(state, Media("clip.avi"), "video");
}
BENCHMARK(BM_TinkoWaitLoopClip)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same start with a wave sound: the memory without the SoundFont, to compare.
void BM_TinkoWaveStartForMemory(benchmark::State& state) {
  static std::string wave = [] {
    std::string path = Scratch() / "start.wav";
    std::ofstream out(path, std::ios::binary);
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) out.put(char(v >> (8 * i)));
    };
    const uint32_t samples = 22050;  // 1 s of silence at 22050 Hz, 8 bit
    out << "RIFF";
    put(36 + samples, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(22050, 4), put(1, 2), put(8, 2);
    out << "data";
    put(samples, 4);
    for (uint32_t i = 0; i < samples; ++i) out.put(char(128));
    return path;
  }();
  TinkoPlays(state, wave, "wave");
}
BENCHMARK(BM_TinkoWaveStartForMemory)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
