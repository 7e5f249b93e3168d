// Wave sounds loaded from files or memory. Small files stay parsed in memory while they are
// unchanged on disk, so a sound played on every key press costs one stat.
#pragma once
#include <memory>
#include <string>

#include "kernel/files.h"
#include "mmsystem/wave_voice.h"

namespace win16::mm {

// Null when the file cannot be read or is not a wave file we can play.
// `found`: the file's status as the search for it just found it, if at hand.
std::shared_ptr<const WaveSound> LoadWaveFile(const std::string& path,
                                              const kernel::FileStatus* found = nullptr);
// A copy of the wave image at `image`, whose size its RIFF header gives; null when it is not one.
std::shared_ptr<const WaveSound> LoadWaveMemory(const void* image);

}  // namespace win16::mm
