// The MIDI driver the runtime sees. The synthesizer (FluidSynth, in libwin16_midi.so) runs in
// a process of its own, win16-synth beside the runtime, started at the first open and leaving
// by itself a while after the last song closed: FluidSynth's libraries and heap never enter
// this process, so it is back to its idle size once a tune is over. The process renders ahead
// into a shared ring that the audio thread copies from without ever waiting for it.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "drivers/files.h"
#include "drivers/host.h"
#include "drivers/library.h"
#include "drivers/midi.h"
#include "drivers/midi/synth_process.h"

namespace win16::drv {

struct MidiSong {
  std::shared_ptr<SynthProcess> process;
  bool ended = false;
};

namespace {

using synth::Message;
using synth::Op;
using synth::Ring;

constexpr auto kKeep = std::chrono::seconds(10);
// The first open starts the process and loads the SoundFont; later ones answer in milliseconds.
constexpr auto kAnswer = std::chrono::seconds(5);

const char* const kFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                              "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                              "/usr/share/sounds/sf2/TimGM6mb.sf2"};

struct Synth {
  std::mutex lock;
  std::weak_ptr<SynthProcess> process;  // held by its own thread while it runs, and by songs
  bool playing = false;                 // one song at a time
};

Synth& TheSynth() {
  static auto* synth = new Synth;  // a song may still close while the process exits
  return *synth;
}

std::string Program() { return RuntimeDirectory() + "/win16-synth"; }

bool Installed() {
  return access(Program().c_str(), X_OK) == 0 &&
         access((RuntimeDirectory() + "/libwin16_midi.so").c_str(), R_OK) == 0;
}

std::string FindSoundFont() {
  if (const char* env = host::Env("WIN16_SOUNDFONT"); env && *env)
    return access(env, R_OK) == 0 ? env : "";
  for (const char* path : kFonts)
    if (access(path, R_OK) == 0) return path;
  return "";
}

std::string SoundFont() { return Installed() ? FindSoundFont() : ""; }

// The file as a sealed memfd: the process reads exactly these bytes and no path of ours.
int SongFile(const std::vector<uint8_t>& smf) {
  int fd = memfd_create("win16-song", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < smf.size()) {
    long n = host::WriteFile(fd, smf.data() + done, smf.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  if (done != smf.size() ||
      fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

MidiSong* Open(const std::vector<uint8_t>& smf, int rate, uint32_t tick) {
  Synth& s = TheSynth();
  std::lock_guard<std::mutex> hold(s.lock);
  std::string font = FindSoundFont();
  if (s.playing || smf.empty() || smf.size() > kMaxMidiFile || font.empty() || !Installed())
    return nullptr;
  int file = SongFile(smf);
  if (file < 0) return nullptr;
  Message request{
      .op = Op::Open, .seq = 0, .rate = uint32_t(rate), .tick = tick, .size = smf.size()};
  MidiSong* song = nullptr;
  // A process that was leaving for idleness as the request came gets one successor.
  for (int attempt = 0; attempt < 2 && !song; ++attempt) {
    std::shared_ptr<SynthProcess> process = s.process.lock();
    bool fresh = !process || process->Gone();
    if (fresh) s.process = process = SynthProcess::Start(Program(), font, kKeep);
    if (!process) break;
    std::optional<Op> reply = process->Call(request, file, kAnswer);
    if (reply == Op::Ready) song = new MidiSong{.process = process};
    if (reply || fresh) break;
  }
  close(file);
  s.playing = song != nullptr;
  return song;
}

size_t Render(MidiSong* song, float* out, size_t frames) {
  if (song->ended) return 0;
  SynthProcess& process = *song->process;
  Ring& ring = process.ring();
  // Read before `written`: once the process is gone or done, `written` is final.
  bool final = process.Gone() || ring.ended.load(std::memory_order_acquire);
  uint64_t read = ring.read.load(std::memory_order_relaxed);
  uint64_t written = ring.written.load(std::memory_order_acquire);
  size_t n = std::min<uint64_t>(frames, written - read);
  for (size_t done = 0; done < n;) {
    size_t at = (read + done) % Ring::kFrames;
    size_t run = std::min<size_t>(n - done, Ring::kFrames - at);
    memcpy(out + done * 2, ring.samples + at * 2, run * 2 * sizeof(float));
    done += run;
  }
  ring.read.store(read + n);
  if (ring.sleeping.load() && ring.Room() >= Ring::kWakeRoom && ring.sleeping.exchange(0))
    process.Wake();
  if (n == frames) return n;
  if (final) {
    song->ended = true;  // the song's end, or its process died: fewer frames end it
    return n;
  }
  std::fill(out + n * 2, out + frames * 2, 0.0f);  // fell behind: a moment of silence
  return frames;
}

// Drops what was rendered ahead; the process renders again from `tick` before answering.
void Seek(MidiSong* song, uint32_t tick) {
  std::lock_guard<std::mutex> hold(TheSynth().lock);
  Message request{.op = Op::Seek, .seq = 0, .rate = 0, .tick = tick, .size = 0};
  song->ended = song->process->Call(request, -1, kAnswer) != Op::Ready;  // gone: it ends
}

void Close(MidiSong* song) {
  if (!song) return;
  Synth& s = TheSynth();
  std::lock_guard<std::mutex> hold(s.lock);
  song->process->Send(Message{.op = Op::Close, .seq = 0, .rate = 0, .tick = 0, .size = 0});
  s.playing = false;
  delete song;
}

}  // namespace

const MidiDriver kFluidSynthMidi = {
    .name = "fluidsynth",
    .bootstrap = Installed,
    .soundFont = SoundFont,
    .open = Open,
    .render = Render,
    .seek = Seek,
    .close = Close,
};

}  // namespace win16::drv
