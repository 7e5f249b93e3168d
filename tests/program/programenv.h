// Shared by Tinko's program tests: a private platform environment for the whole test process
// (headless display, capture audio, own runtime and Windows directories), the sound log, and
// small wave files.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace programtest {

// The directories the process-wide environment points at.
const std::string& CaptureDir();
const std::string& RuntimeDir();

struct SoundRecord {
  std::string event, voice, source;
  unsigned flags = 0;
  int pid = 0;
};

std::vector<SoundRecord> ReadSoundLog(const std::string& captureDir);
void ClearSoundLog(const std::string& captureDir);
// Records of `event` ("start", "end", "refused", ...), in log order.
std::vector<SoundRecord> Records(const std::vector<SoundRecord>& log, const std::string& event);

// Runs the real win16ctl with `env`, its output files in `logDir`; returns its exit code and
// puts what it printed in *out.
int RunCtl(const std::map<std::string, std::string>& env, const std::string& logDir,
           const std::vector<std::string>& args, std::string* out = nullptr);

// A mono 8-bit 22050 Hz PCM wave file of `ms` milliseconds of a quiet tone.
void WriteWave(const std::string& path, int ms);

}  // namespace programtest
