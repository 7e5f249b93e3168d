#include "mmsystem/sound_device.h"

#include "kernel/trace.h"

namespace win16::mm {

SoundDevice& SoundDevice::Get() {
  // Never destroyed: the driver's thread may still run while the process exits.
  static SoundDevice* device = new SoundDevice;
  return *device;
}

SoundDevice::SoundDevice() {
  mixer_ = std::make_unique<Mixer>([this](uint64_t id) { Ended(id); });
  driver_ = drv::OpenAudio(Pull, this, &format_);
  // Where no record is kept, an end is reported when someone next asks.
  mixer_->SetLazyEnds(!format_.records && !TraceOn(TraceChannel::Sound));
  WIN16_TRACE(Sound, "device %s, %d Hz, %d frames a period", driver_.name, format_.rate,
              format_.period);
}

// The device's thread. Once the mix is silent the device pauses, from here: no other thread
// has to wake for it.
void SoundDevice::Pull(void* self, float* out, int frames) {
  auto* device = static_cast<SoundDevice*>(self);
  if (!device->mixer_->Render(out, size_t(frames))) return;
  // A thread that holds the control lock starts a sound (no silence then), stops one (and looks
  // at the silence itself) or reports an end (the next period looks again): waiting for it
  // would cost both threads a system call.
  std::unique_lock<std::mutex> hold(device->control_, std::try_to_lock);
  if (hold.owns_lock() && device->mixer_->Silent()) device->driver_.pause(true);
}

void SoundDevice::Report(const char* event, const SoundTag& tag) {
  WIN16_TRACE(Sound, "%s %s %s flags=0x%x", event, tag.voice, tag.source.c_str(), tag.flags);
  driver_.record({event, tag.voice, tag.source.c_str(), tag.flags});
}

bool SoundDevice::Playing(uint64_t id) {
  mixer_->ReportEnds();
  return mixer_->Playing(id);
}

uint64_t SoundDevice::Play(std::unique_ptr<Voice> voice, SoundTag tag) {
  if (!format_.output) return 0;
  mixer_->ReportEnds();
  std::lock_guard<std::mutex> hold(control_);
  uint64_t id = mixer_->Start(std::move(voice));
  if (!driver_.pause(false)) {
    mixer_->Stop(id);
    Report("failed", tag);
    return 0;
  }
  Report("start", tag);
  tags_.emplace(id, std::move(tag));
  return id;
}

bool SoundDevice::Stop(uint64_t id) {
  mixer_->ReportEnds();
  if (!mixer_->Stop(id)) return false;
  {
    std::lock_guard<std::mutex> hold(control_);
    auto it = tags_.find(id);
    if (it != tags_.end()) {
      Report("stop", it->second);
      tags_.erase(it);
    }
  }
  PauseWhenSilent();
  return true;
}

void SoundDevice::WaitEnd(uint64_t id, std::chrono::milliseconds limit) {
  if (mixer_->WaitEnd(id, limit)) return;
  WIN16_TRACE(Sound, "device %s stalled: stopping the sound", driver_.name);
  Stop(id);
}

void SoundDevice::Ended(uint64_t id) {
  std::lock_guard<std::mutex> hold(control_);
  auto it = tags_.find(id);
  if (it == tags_.end()) return;
  Report("end", it->second);
  tags_.erase(it);
}

void SoundDevice::PauseWhenSilent() {
  std::lock_guard<std::mutex> hold(control_);
  if (mixer_->Silent()) driver_.pause(true);
}

}  // namespace win16::mm
