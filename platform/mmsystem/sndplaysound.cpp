// sndPlaySound and MessageBeep: one current sound per process, as in Windows.
#include <chrono>
#include <memory>
#include <string>

#include "kernel/trace.h"
#include "mmsystem/sound_cache.h"
#include "mmsystem/sound_device.h"
#include "mmsystem/sound_names.h"
#include "win16/mmsystem.h"
#include "win16/user.h"

namespace win16::mm {

namespace {

uint64_t g_current = 0;  // the voice of the last sound sndPlaySound started

struct Request {
  std::shared_ptr<const WaveSound> sound;
  std::string source;
};

Request Load(LPCSTR name, UINT flags) {
  Request r;
  if (flags & SND_MEMORY) {
    r.source = "memory";
    r.sound = LoadWaveMemory(name);
    return r;
  }
  std::string tried;
  kernel::FileStatus found;
  std::string path = FindSound(name, &tried, &found);
  r.source = path.empty() ? tried : path;
  if (!path.empty()) r.sound = LoadWaveFile(path, &found);
  return r;
}

BOOL Start(SoundDevice& device, const Request& r, UINT flags) {
  // Windows loops only asynchronous sounds: a synchronous loop could never return.
  bool loop = (flags & SND_LOOP) && (flags & SND_ASYNC);
  auto voice = std::make_unique<WaveVoice>(r.sound, uint32_t(device.Rate()), loop);
  g_current = device.Play(std::move(voice), {"wave", r.source, flags});
  if (!g_current) return FALSE;
  if (!(flags & SND_ASYNC)) {
    const WaveInfo& info = r.sound->info;
    auto length = std::chrono::milliseconds(1000 * uint64_t(info.frames) / info.rate);
    device.WaitEnd(g_current, length + std::chrono::seconds(2));
  }
  return TRUE;
}

}  // namespace

}  // namespace win16::mm

using namespace win16::mm;

BOOL WINAPI sndPlaySound(LPCSTR sound, UINT flags) {
  WIN16_TRACE(Relay, "sndPlaySound(%s, 0x%x)",
              !sound                 ? "NULL"
              : (flags & SND_MEMORY) ? "<memory>"
                                     : sound,
              flags);
  if (!sound && !g_current) return TRUE;  // nothing to stop: don't open the device for it
  SoundDevice& device = SoundDevice::Get();
  bool playing = g_current && device.Playing(g_current);
  if (!sound) {
    if (playing) device.Stop(g_current);
    g_current = 0;
    return TRUE;
  }
  if (playing && (flags & SND_NOSTOP)) {
    device.Report("refused", {"wave", (flags & SND_MEMORY) ? "memory" : sound, flags});
    return FALSE;
  }
  if (!device.HasOutput()) {
    WIN16_TRACE(Sound, "no device for %s", (flags & SND_MEMORY) ? "memory" : sound);
    return FALSE;
  }

  // The new sound is found and loaded before the playing one is stopped: one that cannot be
  // played leaves the playing one alone.
  Request request = Load(sound, flags);
  if (!request.sound) {
    device.Report("failed", {"wave", request.source, flags});
    if ((flags & SND_NODEFAULT) || SoundsEntry("SystemDefault").empty()) return FALSE;
    std::string path = FindSound("SystemDefault", &request.source);
    if (!path.empty()) request = {LoadWaveFile(path), path};
    if (!request.sound) {
      device.Report("failed", {"wave", request.source, flags});
      return FALSE;
    }
  }
  if (g_current && device.Playing(g_current)) device.Stop(g_current);
  g_current = 0;
  return Start(device, request, flags);
}

BOOL WINAPI MessageBeep(UINT type) {
  const char* key = "SystemDefault";
  switch (type & 0x00F0) {  // the icon bits
    case MB_ICONHAND: key = "SystemHand"; break;
    case MB_ICONQUESTION: key = "SystemQuestion"; break;
    case MB_ICONEXCLAMATION: key = "SystemExclamation"; break;
    case MB_ICONASTERISK: key = "SystemAsterisk"; break;
  }
  // A sound that is not set up falls back to the default one, and no sound at all is no fault.
  if (SoundsEntry(key).empty()) key = "SystemDefault";
  if (!SoundsEntry(key).empty()) sndPlaySound(key, SND_ASYNC);
  return TRUE;
}

UINT WINAPI waveOutGetNumDevs(void) { return SoundDevice::Get().HasOutput() ? 1 : 0; }
