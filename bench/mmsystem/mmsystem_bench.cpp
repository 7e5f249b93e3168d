// Figures for the sound path: what sndPlaySound costs until its voice is in the mixer, what
// parsing and decoding cost, and the mixer's work per 10 ms period.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "mmsystem/mixer.h"
#include "mmsystem/wave_voice.h"
#include "wave_builder.h"
#include "windows.h"

using namespace wavetest;
using namespace win16::mm;

namespace {

// A temporary Windows directory and capture directory for the whole run.
struct Scratch {
  std::string dir;
  Scratch() {
    char tmpl[] = "/tmp/mmsystem-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    setenv("WIN16_AUDIO", ("capture:" + dir + "/capture").c_str(), 1);
    setenv("WIN16_WINDIR", dir.c_str(), 1);
    std::ofstream(dir + "/win.ini") << "[sounds]\nClick=" << dir << "/click.wav,Click\n";
    Bytes click = MakeWave({.rate = 22050, .seconds = 0.05});
    std::ofstream(dir + "/click.wav", std::ios::binary)
        .write(reinterpret_cast<char*>(click.data()), std::streamsize(click.size()));
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void BM_SndPlaySoundFileToVoiceStart(benchmark::State& state) {
  std::string path = TheScratch().dir + "/click.wav";
  for (auto _ : state) benchmark::DoNotOptimize(sndPlaySound(path.c_str(), SND_ASYNC));
  sndPlaySound(nullptr, 0);
}
BENCHMARK(BM_SndPlaySoundFileToVoiceStart);

void BM_SndPlaySoundSoundsEntryToVoiceStart(benchmark::State& state) {
  TheScratch();
  for (auto _ : state) benchmark::DoNotOptimize(sndPlaySound("Click", SND_ASYNC));
  sndPlaySound(nullptr, 0);
}
BENCHMARK(BM_SndPlaySoundSoundsEntryToVoiceStart);

// From sndPlaySound on an idle (paused) device to the first period of the mix written by the
// capture driver: the wake-up of the device plus one pull.
void BM_IdleToFirstPeriod(benchmark::State& state) {
  std::string path = TheScratch().dir + "/click.wav";
  std::string out = TheScratch().dir + "/capture/output.wav";
  sndPlaySound(path.c_str(), SND_SYNC);  // opens the device
  for (auto _ : state) {
    sndPlaySound(nullptr, 0);  // idle: the device pauses after its current period
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    struct stat st;
    stat(out.c_str(), &st);
    off_t before = st.st_size;
    auto t0 = std::chrono::steady_clock::now();
    sndPlaySound(path.c_str(), SND_ASYNC);
    do stat(out.c_str(), &st);
    while (st.st_size == before);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  sndPlaySound(nullptr, 0);
}
BENCHMARK(BM_IdleToFirstPeriod)->UseManualTime()->Iterations(100);

void BM_ParseWave(benchmark::State& state) {
  Bytes image = Riff({Chunk("LIST", Bytes(101, 'x')), Chunk("fmt ", FormatBody({})),
                      Chunk("data", SampleData({.seconds = 1}))});
  for (auto _ : state) benchmark::DoNotOptimize(ParseWave(image.data(), image.size()));
}
BENCHMARK(BM_ParseWave);

// One second of a 16-bit 22050 Hz sound decoded and resampled to 48000 Hz.
void BM_DecodeAndResample(benchmark::State& state) {
  auto sound =
      MakeWaveSound(MakeWave({.channels = int(state.range(0)), .rate = 22050, .seconds = 1}));
  float out[2 * 480];
  for (auto _ : state) {
    WaveVoice voice(sound, 48000, false);
    while (voice.Render(out, 480) == 480) {
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * 48000);
}
BENCHMARK(BM_DecodeAndResample)->Arg(1)->Arg(6);

// One 10 ms period of the mix with n looping voices.
void BM_MixerPeriod(benchmark::State& state) {
  auto sound = MakeWaveSound(MakeWave({.rate = 44100, .seconds = 0.5}));
  Mixer mixer;
  for (int i = 0; i < state.range(0); ++i)
    mixer.Start(std::make_unique<WaveVoice>(sound, 48000, true));
  float out[2 * 480];
  for (auto _ : state) {
    mixer.Render(out, 480);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_MixerPeriod)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
