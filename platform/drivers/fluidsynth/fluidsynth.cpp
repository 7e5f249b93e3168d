// The MIDI driver on FluidSynth, built as libwin16_midi.so and loaded by the synthesizer's own
// process (win16-synth): one synthesizer, made with its SoundFont at the first open and kept
// until that process ends, playing one song at a time. Its player is timed by the samples it
// renders, so the song advances exactly as the mixer pulls it and never on a thread of its own.
#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

#include "drivers/midi.h"

namespace win16::drv {

struct MidiSong {
  std::vector<uint8_t> smf;
  fluid_player_t* player = nullptr;
  size_t tailLeft = 0;  // frames still rendered after the last event, for the notes' release
  bool ended = false;
};

namespace {

struct Synth {
  std::mutex lock;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int rate = 0;
  MidiSong* song = nullptr;  // the one song that may play
};

// Never destroyed: the process ends with it.
Synth* g_synth = nullptr;
std::string (*g_soundFont)() = nullptr;  // the runtime's search for the SoundFont

Synth& TheSynth() {
  if (!g_synth) g_synth = new Synth;
  return *g_synth;
}

bool StartSynth(Synth& s, int rate) {
  if (s.synth) return s.rate == rate;
  std::string font = g_soundFont ? g_soundFont() : "";
  if (font.empty()) return false;
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
  s.settings = new_fluid_settings();
  fluid_settings_setnum(s.settings, "synth.sample-rate", rate);
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");
  fluid_settings_setint(s.settings, "synth.cpu-cores", 1);
  fluid_settings_setnum(s.settings, "synth.gain", 0.6);  // the default 0.2 is far below wave sounds
  fluid_settings_setint(s.settings, "synth.chorus.active", 1);
  fluid_settings_setint(s.settings, "synth.reverb.active", 1);
  s.synth = new_fluid_synth(s.settings);
  if (!s.synth || fluid_synth_sfload(s.synth, font.c_str(), 1) == FLUID_FAILED) {
    if (s.synth) delete_fluid_synth(s.synth);
    delete_fluid_settings(s.settings);
    s.synth = nullptr;
    s.settings = nullptr;
    return false;
  }
  s.rate = rate;
  return true;
}

// A fresh player at `tick`: FluidSynth cannot rewind a player that has finished.
bool Restart(Synth& s, MidiSong* song, uint32_t tick) {
  if (song->player) delete_fluid_player(song->player);
  fluid_synth_all_sounds_off(s.synth, -1);
  fluid_synth_system_reset(s.synth);
  song->player = new_fluid_player(s.synth);
  song->ended = false;
  song->tailLeft = size_t(s.rate) / 2;
  if (!song->player) return false;
  if (fluid_player_add_mem(song->player, song->smf.data(), song->smf.size()) != FLUID_OK ||
      fluid_player_play(song->player) != FLUID_OK)
    return false;
  if (tick) fluid_player_seek(song->player, int(tick));
  return true;
}

void Close(MidiSong* song) {
  if (!song) return;
  Synth& s = TheSynth();
  std::lock_guard<std::mutex> hold(s.lock);
  if (song->player) delete_fluid_player(song->player);
  fluid_synth_all_sounds_off(s.synth, -1);
  if (s.song == song) s.song = nullptr;
  delete song;
}

MidiSong* Open(const std::vector<uint8_t>& smf, int rate, uint32_t tick) {
  Synth& s = TheSynth();
  {
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.song || !StartSynth(s, rate)) return nullptr;
    s.song = new MidiSong;
    s.song->smf = smf;
    if (Restart(s, s.song, tick)) return s.song;
  }
  Close(s.song);
  return nullptr;
}

// The player itself idles for seconds after the last event before it calls itself done.
bool SongOver(fluid_player_t* player) {
  if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
  int total = fluid_player_get_total_ticks(player);
  return total > 0 && fluid_player_get_current_tick(player) >= total;
}

size_t Render(MidiSong* song, float* out, size_t frames) {
  Synth& s = TheSynth();
  if (song->ended) return 0;
  size_t n = frames;
  if (SongOver(song->player)) {
    if (fluid_synth_get_active_voice_count(s.synth) == 0) song->tailLeft = 0;
    n = std::min(n, song->tailLeft);
    song->tailLeft -= n;
    if (n < frames) song->ended = true;
  }
  if (n && fluid_synth_write_float(s.synth, int(n), out, 0, 2, out, 1, 2) != FLUID_OK) {
    song->ended = true;
    return 0;
  }
  return n;
}

void Seek(MidiSong* song, uint32_t tick) {
  Synth& s = TheSynth();
  std::lock_guard<std::mutex> hold(s.lock);
  Restart(s, song, tick);
}

}  // namespace

}  // namespace win16::drv

using namespace win16::drv;

// The entry win16-synth looks up; `soundFont` gives the font to load.
extern "C" const MidiDriver* win16_midi_driver(std::string (*soundFont)()) {
  static const MidiDriver driver{
      .name = "fluidsynth", .open = Open, .render = Render, .seek = Seek, .close = Close};
  g_soundFont = soundFont;
  return &driver;
}
