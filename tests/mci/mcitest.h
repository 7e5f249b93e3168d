// Shared by the MCI device tests: a process-wide test environment (capture audio, headless
// display, a temporary Windows directory), the sound record, and MCI helpers.
#pragma once
#include <string>
#include <vector>

#include "support/testenv.h"

namespace mcitest {

struct Env {
  testenv::TempDir dir;
  std::string capture = dir / "capture";
  std::string windir = dir / "windows";
};
Env& TheEnv();  // set up before main's tests run

struct SoundEvent {
  std::string event, voice, source;
};
std::vector<SoundEvent> SoundLog();

// Copies a generated medium into the temporary directory under `name` (may hold spaces).
std::string Medium(const std::string& file, const std::string& name);
// Writes `bytes` as a file of the temporary directory.
std::string Junk(const std::string& name, const std::string& bytes);

unsigned Mci(const std::string& command);                                 // the error code
std::string Status(const std::string& alias, const char* item = "mode");  // "" on error
// Polls the mode until it is no longer `mode`; false after `timeoutMs`.
bool WaitModeLeaves(const std::string& alias, const std::string& mode, int timeoutMs);

// Peak of the captured output (16-bit samples) from `fromByte` of its data on, 0..1.
double CapturedPeak(size_t fromByte);
size_t CapturedBytes();

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const char* name);
// This process's synthesizer processes (win16-synth), zombies included.
std::vector<int> SynthProcesses();

}  // namespace mcitest
