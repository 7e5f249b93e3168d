// Choosing the audio driver from WIN16_AUDIO, with the null driver as the fallback.
#include <cstdio>
#include <string>

#include "drivers/audio.h"
#include "drivers/driver.h"
#include "drivers/host.h"

namespace win16::drv {

namespace {

const AudioDriver* const kDrivers[] = {&kSdlAudio, &kNullAudio, &kCaptureAudio};

}  // namespace

AudioDriver Completed(const AudioDriver& driver) {
  AudioDriver d = driver;
  FillDefault(d.bootstrap, [](const char*, AudioPull, void*, AudioFormat*) { return false; });
  FillDefault(d.close, [] {});
  FillDefault(d.pause, [](bool) { return true; });
  FillDefault(d.record, [](const SoundEvent&) {});
  FillDefault(d.error, [] { return ""; });
  return d;
}

AudioDriver OpenAudio(AudioPull pull, void* user, AudioFormat* format) {
  DriverChoice choice = ParseDriverChoice(host::Env("WIN16_AUDIO"), kDrivers[0]->name);
  const AudioDriver* driver = FindDriver<AudioDriver>(kDrivers, choice.name);
  *format = AudioFormat{};
  if (driver) {
    AudioDriver chosen = Completed(*driver);
    if (chosen.bootstrap(choice.arg.c_str(), pull, user, format)) return chosen;
  }

  static bool said = false;
  if (!said) {
    said = true;
    std::string why = driver ? Completed(*driver).error() : "";
    if (!why.empty()) why = " (" + why + ")";
    SayChoice(std::string(driver ? "cannot open" : "no such") + " audio \"" + choice.name + "\"" +
              why + ", sound is off");
  }
  *format = AudioFormat{};
  AudioDriver null = Completed(kNullAudio);
  null.bootstrap("", pull, user, format);
  return null;
}

}  // namespace win16::drv
