// The MIDI driver the runtime sees. The synthesizer (FluidSynth) lives in libwin16_midi.so,
// loaded at the first open and unloaded with its SoundFont a while after the last song closed;
// whether MIDI can play at all is answered without loading it.
#include <unistd.h>

#include <atomic>

#include "drivers/host.h"
#include "drivers/library.h"
#include "drivers/midi.h"

namespace win16::drv {

namespace {

constexpr auto kKeep = std::chrono::seconds(10);
constexpr char kEntry[] = "win16_midi_driver";

const char* const kFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                              "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                              "/usr/share/sounds/sf2/TimGM6mb.sf2"};

DriverLibrary& Library() {
  static auto* library = new DriverLibrary("libwin16_midi.so", kKeep);
  return *library;
}

// The library's own driver, set while any song is open.
std::atomic<const MidiDriver*> g_loaded{nullptr};

std::string FindSoundFont() {
  if (const char* env = host::Env("WIN16_SOUNDFONT"); env && *env)
    return access(env, R_OK) == 0 ? env : "";
  for (const char* path : kFonts)
    if (access(path, R_OK) == 0) return path;
  return "";
}

std::string SoundFont() { return Library().Present() ? FindSoundFont() : ""; }

MidiSong* Open(const std::vector<uint8_t>& smf, int rate, uint32_t tick) {
  using Entry = const MidiDriver* (*)(std::string(*)());
  auto entry = reinterpret_cast<Entry>(Library().Acquire(kEntry));
  if (!entry) return nullptr;
  const MidiDriver* driver = entry(FindSoundFont);
  g_loaded = driver;
  MidiSong* song = driver->open(smf, rate, tick);
  if (!song) Library().Release();
  return song;
}

size_t Render(MidiSong* song, float* out, size_t frames) {
  return g_loaded.load(std::memory_order_relaxed)->render(song, out, frames);
}

void Seek(MidiSong* song, uint32_t tick) { g_loaded.load()->seek(song, tick); }

void Close(MidiSong* song) {
  if (!song) return;
  g_loaded.load()->close(song);
  Library().Release();
}

}  // namespace

const MidiDriver kFluidSynthMidi = {
    .name = "fluidsynth",
    .bootstrap = [] { return Library().Present(); },
    .soundFont = SoundFont,
    .open = Open,
    .render = Render,
    .seek = Seek,
    .close = Close,
};

}  // namespace win16::drv
