// Choosing the audio driver from WIN16_AUDIO, with the null driver as the fallback.
#include <cstdio>
#include <cstring>
#include <string>

#include "drivers/audio.h"
#include "drivers/host.h"

namespace win16::drv {

namespace {

const AudioDriver* const kDrivers[] = {&kSdlAudio, &kNullAudio, &kCaptureAudio};

const AudioDriver* Find(const std::string& name) {
  for (const AudioDriver* d : kDrivers)
    if (name == d->name) return d;
  return nullptr;
}

}  // namespace

const AudioDriver& OpenAudio(AudioPull pull, void* user, AudioFormat* format) {
  const char* env = host::Env("WIN16_AUDIO");
  std::string choice = env && *env ? env : "sdl";
  std::string arg;
  if (size_t colon = choice.find(':'); colon != std::string::npos) {
    arg = choice.substr(colon + 1);
    choice.resize(colon);
  }
  const AudioDriver* driver = Find(choice);
  *format = AudioFormat{};
  if (driver && driver->open(arg.c_str(), pull, user, format)) return *driver;

  static bool said = false;
  if (!said) {
    said = true;
    std::string why = driver && driver->error ? driver->error() : "";
    if (!why.empty()) why = " (" + why + ")";
    fprintf(stderr, "win16: %s audio \"%s\"%s, sound is off\n",
            driver ? "cannot open" : "no such", choice.c_str(), why.c_str());
  }
  *format = AudioFormat{};
  kNullAudio.open("", pull, user, format);
  return kNullAudio;
}

}  // namespace win16::drv
