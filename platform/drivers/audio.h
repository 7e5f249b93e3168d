// The audio driver contract: a device that pulls interleaved stereo float frames from the
// mixer on its own thread, and a place for the sound-event record. MMSYSTEM owns all policy
// (which sound, when, the mix); a driver only moves samples to the host. The shape every driver
// follows is in drivers/driver.h.
#pragma once

namespace win16::drv {

// Runs on the driver's thread: fill `frames` stereo frames (2 floats each) of `out`.
using AudioPull = void (*)(void* user, float* out, int frames);

struct AudioFormat {
  int rate = 0;          // frames per second of the device
  int period = 0;        // frames per pull, about 10 ms
  bool output = false;   // false: no device (the null driver); sounds cannot play
  bool records = false;  // the driver keeps a record of sound events as they happen
};

// One line of the sound record: event is start, end, stop, refused or failed; voice is wave,
// midi or video; source is a path or "memory"; flags are the caller's sndPlaySound flags.
struct SoundEvent {
  const char* event;
  const char* voice;
  const char* source;
  unsigned flags;
};

// Operations a driver leaves out do nothing (MMSYSTEM fills them in; see Completed).
struct AudioDriver {
  const char* name = nullptr;
  // Opens the device. `arg` is what follows "name:" in WIN16_AUDIO ("" when none). False:
  // cannot run here.
  bool (*bootstrap)(const char* arg, AudioPull pull, void* user, AudioFormat* format) = nullptr;
  void (*close)() = nullptr;
  // A paused device calls no pull and should cost the host nothing. False when the device
  // cannot resume: then nothing will play. Called on any thread, the device's own included.
  bool (*pause)(bool paused) = nullptr;
  void (*record)(const SoundEvent& event) = nullptr;
  // Why the last bootstrap failed, for the one line that says sound is off.
  const char* (*error)() = nullptr;
};

// MMSYSTEM's choice: opens the driver named by WIN16_AUDIO (sdl, null, capture:DIR; default
// sdl). When it cannot open, the null driver stands in and that is said once, in one line, on
// stderr. Never fails; every operation is there.
AudioDriver OpenAudio(AudioPull pull, void* user, AudioFormat* format);
// `driver` with each operation it left out doing nothing.
AudioDriver Completed(const AudioDriver& driver);

extern const AudioDriver kSdlAudio;
extern const AudioDriver kNullAudio;
extern const AudioDriver kCaptureAudio;

}  // namespace win16::drv
