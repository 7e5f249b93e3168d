// SDL2 audio: PipeWire, PulseAudio or ALSA, whichever SDL finds. SDL's thread calls the mixer.
// A paused SDL2 device still wakes for every buffer, so SDL's own pause is never used: while
// paused, the callback holds SDL's thread on a semaphore (the host device plays out
// what it has, then waits), and a key click costs the thread two wake-ups, silence none.
// After a while without sound the device is closed, and opened again for the next sound.
#include <SDL.h>
#include <dlfcn.h>
#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "drivers/audio.h"

namespace win16::drv {

namespace {

constexpr auto kIdleClose = std::chrono::seconds(5);
constexpr Uint16 kPeriod = 256;  // 5.3 ms at 48 kHz

// What the callback does: wait, mix, or give silence while the closer closes the device.
enum Steer : int { kHold, kMix, kSilence };

struct SdlState {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec asked{};  // after the first open, with the rate we got
  AudioPull pull = nullptr;
  void* user = nullptr;
  // Written with the lock held, read by the callback without it: a wake-up after a pause then
  // costs SDL's thread no second system call for a lock that a condition variable's wait hands
  // back contended. The semaphore wakes it (C++'s atomic wait would spin on sched_yield first).
  std::atomic<int> steer{kHold};
  sem_t steered;
  std::mutex lock;                  // everything below
  std::condition_variable changed;  // the closer waits here; Pause waits for a close to end
  bool paused = true;
  bool closing = false;  // the closer closes the device: the callback must not hold SDL's thread
  bool opening = false;  // a device is being opened without the lock held
  std::chrono::steady_clock::time_point pausedSince;
  bool quit = false;
  std::thread closer;
};
// Never destroyed: the process may exit while the closer thread waits.
SdlState& g_sdl = *[] {
  auto* s = new SdlState;
  sem_init(&s->steered, 0, 0);
  return s;
}();

void Callback(void*, Uint8* stream, int bytes) {
  int steer;
  // A post left over from an earlier change only costs one more look.
  while ((steer = g_sdl.steer.load(std::memory_order_acquire)) == kHold) sem_wait(&g_sdl.steered);
  if (steer == kSilence) {
    memset(stream, 0, size_t(bytes));
    return;
  }
  g_sdl.pull(g_sdl.user, reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

// Called with the lock held, after paused or closing changed.
void Steer() {
  int steer = g_sdl.closing ? kSilence : g_sdl.paused ? kHold : kMix;
  if (g_sdl.steer.exchange(steer, std::memory_order_release) == kHold && steer != kHold)
    sem_post(&g_sdl.steered);
}

// Called with the lock held. The first open may take the device's own rate; later ones
// keep it, since the mixer's voices are made for it. SDL's own pause is left off for good.
// SDL takes the device's lock to open and unpause it and holds it around every callback, where
// Pause takes ours: so ours is let go meanwhile, and `opening` keeps the others waiting.
bool OpenDevice(std::unique_lock<std::mutex>& hold, int allow) {
  SDL_AudioSpec asked = g_sdl.asked;
  g_sdl.opening = true;
  hold.unlock();
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &asked, &have, allow);
  if (device) SDL_PauseAudioDevice(device, 0);
  hold.lock();
  g_sdl.opening = false;
  g_sdl.changed.notify_all();
  if (device == 0) return false;
  g_sdl.device = device;
  g_sdl.asked.freq = have.freq;
  g_sdl.asked.samples = have.samples;
  return true;
}

// Closing waits for SDL's thread, which must not wait for us meanwhile: the lock is let go.
void CloseDevice(std::unique_lock<std::mutex>& hold) {
  SDL_AudioDeviceID device = g_sdl.device;
  g_sdl.closing = true;
  Steer();
  hold.unlock();
  SDL_CloseAudioDevice(device);
  hold.lock();
  g_sdl.device = 0;
  g_sdl.closing = false;
  Steer();
  g_sdl.changed.notify_all();
}

// Closes the device once it has been paused for kIdleClose.
void CloseWhenIdle() {
  std::unique_lock<std::mutex> hold(g_sdl.lock);
  while (!g_sdl.quit) {
    if (!g_sdl.device) {
      g_sdl.changed.wait(hold, [] { return g_sdl.quit || g_sdl.device; });
      continue;
    }
    auto now = std::chrono::steady_clock::now();
    if (g_sdl.paused && now - g_sdl.pausedSince >= kIdleClose) {
      CloseDevice(hold);
      continue;
    }
    auto until = g_sdl.paused ? g_sdl.pausedSince + kIdleClose : now + kIdleClose;
    g_sdl.changed.wait_until(hold, until);
  }
}

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors on stderr, eight lines for each try on a machine without a sound
// card; what went wrong is SDL's error, said once by the caller. Only an ALSA that SDL has
// already loaded is quietened, so PipeWire and PulseAudio users load nothing more.
void QuietenAlsa() {
  static void* alsa = nullptr;
  if (alsa) return;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || SDL_strcmp(driver, "alsa") != 0) return;
  alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = alsa ? reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))
                      : nullptr)
    set(IgnoreAlsaError);
}

bool Open(const char*, AudioPull pull, void* user, AudioFormat* format) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  QuietenAlsa();
  std::unique_lock<std::mutex> hold(g_sdl.lock);
  g_sdl.pull = pull;
  g_sdl.user = user;
  g_sdl.asked = {};
  g_sdl.asked.freq = 48000;
  g_sdl.asked.format = AUDIO_F32SYS;
  g_sdl.asked.channels = 2;
  g_sdl.asked.samples = kPeriod;
  g_sdl.asked.callback = Callback;
  g_sdl.paused = true;
  Steer();
  g_sdl.pausedSince = std::chrono::steady_clock::now();
  g_sdl.quit = false;
  // The device may choose its own rate and a larger buffer where it cannot do ours.
  if (!OpenDevice(hold, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE)) {
    hold.unlock();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  format->rate = g_sdl.asked.freq;
  format->period = g_sdl.asked.samples;
  format->output = true;
  g_sdl.closer = std::thread(CloseWhenIdle);
  return true;
}

void Close() {
  {
    std::lock_guard<std::mutex> hold(g_sdl.lock);
    g_sdl.quit = true;
  }
  g_sdl.changed.notify_all();
  if (g_sdl.closer.joinable()) g_sdl.closer.join();
  std::unique_lock<std::mutex> hold(g_sdl.lock);
  g_sdl.changed.wait(hold, [] { return !g_sdl.opening; });
  if (g_sdl.device) CloseDevice(hold);
  hold.unlock();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on any thread, the device's own included (the mix went silent).
bool Pause(bool paused) {
  std::unique_lock<std::mutex> hold(g_sdl.lock);
  if (paused) {
    // The closer looks at the time when its own wait ends: a click costs it no wake-up.
    if (!g_sdl.paused) g_sdl.pausedSince = std::chrono::steady_clock::now();
    g_sdl.paused = true;
    Steer();
    return true;
  }
  g_sdl.changed.wait(hold, [] { return !g_sdl.closing && !g_sdl.opening; });
  g_sdl.paused = false;
  Steer();
  if (!g_sdl.device) {
    if (!OpenDevice(hold, 0)) {
      g_sdl.paused = true;
      Steer();
      return false;
    }
    g_sdl.changed.notify_all();  // the closer waits for a device
  }
  return true;
}

const char* Error() { return SDL_GetError(); }

}  // namespace

const AudioDriver kSdlAudio = {
    .name = "sdl",
    .bootstrap = Open,
    .close = Close,
    .pause = Pause,
    .error = Error,
};

}  // namespace win16::drv
