#include "mmsystem/sound_device.h"

#include "kernel/trace.h"

namespace win16::mm {

SoundDevice& SoundDevice::Get() {
  // Never destroyed: the driver's thread may still run while the process exits.
  static SoundDevice* device = new SoundDevice;
  return *device;
}

SoundDevice::SoundDevice() {
  mixer_ = std::make_unique<Mixer>([this](uint64_t id) { Ended(id); }, [this] { PauseWhenIdle(); });
  driver_ = &drv::OpenAudio(Pull, this, &format_);
  WIN16_TRACE(Sound, "device %s, %d Hz, %d frames a period", driver_->name, format_.rate,
              format_.period);
}

void SoundDevice::Pull(void* self, float* out, int frames) {
  static_cast<SoundDevice*>(self)->mixer_->Render(out, size_t(frames));
}

void SoundDevice::Report(const char* event, const SoundTag& tag) {
  WIN16_TRACE(Sound, "%s %s %s flags=0x%x", event, tag.voice, tag.source.c_str(), tag.flags);
  driver_->record({event, tag.voice, tag.source.c_str(), tag.flags});
}

uint64_t SoundDevice::Play(std::unique_ptr<Voice> voice, SoundTag tag) {
  if (!format_.output) return 0;
  std::lock_guard<std::mutex> hold(control_);
  uint64_t id = mixer_->Start(std::move(voice));
  if (!driver_->pause(false)) {
    mixer_->Stop(id);
    Report("failed", tag);
    return 0;
  }
  Report("start", tag);
  tags_.emplace(id, std::move(tag));
  return id;
}

bool SoundDevice::Stop(uint64_t id) {
  if (!mixer_->Stop(id)) return false;
  {
    std::lock_guard<std::mutex> hold(control_);
    auto it = tags_.find(id);
    if (it != tags_.end()) {
      Report("stop", it->second);
      tags_.erase(it);
    }
  }
  PauseWhenIdle();
  return true;
}

void SoundDevice::WaitEnd(uint64_t id, std::chrono::milliseconds limit) {
  if (mixer_->WaitEnd(id, limit)) return;
  WIN16_TRACE(Sound, "device %s stalled: stopping the sound", driver_->name);
  Stop(id);
}

void SoundDevice::Ended(uint64_t id) {
  std::lock_guard<std::mutex> hold(control_);
  auto it = tags_.find(id);
  if (it == tags_.end()) return;
  Report("end", it->second);
  tags_.erase(it);
}

void SoundDevice::PauseWhenIdle() {
  std::lock_guard<std::mutex> hold(control_);
  if (mixer_->Idle()) driver_->pause(true);
}

}  // namespace win16::mm
