// The MCI sequencer: a MIDI file played by the MIDI driver into a mixer voice.
#include "kernel/files.h"
#include "kernel/trace.h"
#include "mmsystem/mci_device.h"
#include "mmsystem/midi_file.h"
#include "mmsystem/midi_voice.h"
#include "mmsystem/sound_device.h"

namespace win16::mci {

namespace {

using mm::MidiPlayback;
using mm::SoundDevice;

class Sequencer : public Device {
 public:
  Sequencer(mm::MidiFile file, std::string path, std::shared_ptr<MidiPlayback> playback)
      : file_(std::move(file)), path_(std::move(path)), playback_(std::move(playback)) {}
  ~Sequencer() override { RemoveVoice(); }

  MCIERROR Play(std::optional<uint32_t> from, std::optional<uint32_t> to) override {
    if ((from && *from > Length()) || (to && *to > Length()) || (from && to && *from > *to))
      return MCIERR_OUTOFRANGE;
    if (from) Seek(*from);
    uint64_t stopAt = UINT64_MAX;
    if (to) stopAt = *to > startMs_ ? uint64_t(*to - startMs_) * playback_->rate / 1000 : 0;
    playback_->stopAt = stopAt;
    playback_->paused = false;
    SoundDevice& device = SoundDevice::Get();
    if (voice_ && device.Playing(voice_)) return 0;
    voice_ = device.Play(std::make_unique<mm::MidiVoice>(playback_), {"midi", path_, 0});
    return voice_ ? 0 : MCIERR_HARDWARE;
  }

  MCIERROR Stop() override {
    // The synthesizer keeps its notes sounding: move the song to where it is, which silences it.
    if (RemoveVoice()) Move(Position());
    return 0;
  }

  MCIERROR Pause() override {
    if (GetMode() == Mode::Playing) playback_->paused = true;
    return 0;
  }

  MCIERROR Resume() override {
    playback_->paused = false;
    return 0;
  }

  MCIERROR Seek(uint32_t ms) override {
    RemoveVoice();
    Move(std::min(ms, Length()));
    return 0;
  }

  Mode GetMode() override {
    if (!voice_ || !SoundDevice::Get().Playing(voice_)) return Mode::Stopped;
    return playback_->paused ? Mode::Paused : Mode::Playing;
  }

  uint32_t Length() override { return file_.lengthMs; }

  uint32_t Position() override {
    uint64_t ms = startMs_ + playback_->frames * 1000 / uint64_t(playback_->rate);
    return uint32_t(std::min<uint64_t>(ms, Length()));
  }

  void WaitEnd() override {
    if (!voice_) return;
    auto left = std::chrono::milliseconds(Length() - Position());
    SoundDevice::Get().WaitEnd(voice_, left + std::chrono::seconds(3));
  }

 private:
  bool RemoveVoice() {
    playback_->paused = false;
    if (!voice_) return false;
    SoundDevice::Get().Stop(voice_);
    voice_ = 0;
    return true;
  }

  // Only while no voice renders the song.
  void Move(uint32_t ms) {
    playback_->driver.seek(playback_->song, mm::MidiMsToTick(file_, ms));
    startMs_ = ms;
    playback_->frames = 0;
    playback_->stopAt = UINT64_MAX;
  }

  mm::MidiFile file_;
  std::string path_;
  std::shared_ptr<MidiPlayback> playback_;
  uint64_t voice_ = 0;
  uint32_t startMs_ = 0;  // where the song was last moved to
};

}  // namespace

std::unique_ptr<Device> OpenSequencer(const std::string& path, MCIERROR* error) {
  std::string image;
  switch (kernel::ReadRegularFile(path, drv::kMaxMidiFile, &image)) {
    case kernel::ReadResult::Done: break;
    case kernel::ReadResult::TooLarge: image.clear(); break;  // no MIDI file: refused below
    case kernel::ReadResult::Missing:
    case kernel::ReadResult::Unreadable: *error = MCIERR_FILE_NOT_FOUND; return nullptr;
  }
  std::optional<mm::MidiFile> file;
  if (!image.empty())
    file = mm::ParseMidiFile(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  if (!file) {
    WIN16_TRACE(Sound, "sequencer: %s is not a MIDI file", path.c_str());
    *error = MCIERR_INVALID_FILE;
    return nullptr;
  }
  const drv::MidiDriver& driver = drv::Midi();
  SoundDevice& device = SoundDevice::Get();
  if (driver.soundFont().empty() || !device.HasOutput()) {
    *error = driver.soundFont().empty() ? MCIERR_CANNOT_LOAD_DRIVER : MCIERR_HARDWARE;
    return nullptr;
  }
  drv::MidiSong* song = driver.open(file->smf, device.Rate(), 0);
  if (!song) {
    *error = MCIERR_DEVICE_NOT_READY;  // the synthesizer failed, or plays another file
    return nullptr;
  }
  auto playback = std::make_shared<MidiPlayback>(driver, song, device.Rate());
  return std::make_unique<Sequencer>(std::move(*file), path, std::move(playback));
}

}  // namespace win16::mci
