#include "mcitest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "windows.h"

namespace mcitest {

namespace {

struct GlobalEnv : testing::Environment {
  Env env;
#ifdef MCITEST_NO_SOUND
  testenv::ScopedEnv audio{"WIN16_AUDIO", "null"};
#else
  testenv::ScopedEnv audio{"WIN16_AUDIO", ("capture:" + env.capture).c_str()};
#endif
  testenv::ScopedEnv display{"WIN16_DISPLAY", "headless"};
  testenv::ScopedEnv win{"WIN16_WINDIR", env.windir.c_str()};
  testenv::ScopedEnv runtime{"XDG_RUNTIME_DIR", env.dir.path().c_str()};
  GlobalEnv() { std::filesystem::create_directories(env.windir); }
};
GlobalEnv* g_env = static_cast<GlobalEnv*>(testing::AddGlobalTestEnvironment(new GlobalEnv));

// The log escapes quotes and backslashes only (the sources here hold no control characters).
std::string Unescape(const std::string& json) {
  std::string out;
  for (size_t i = 0; i < json.size(); ++i)
    out += json[i] == '\\' && i + 1 < json.size() ? json[++i] : json[i];
  return out;
}

}  // namespace

Env& TheEnv() { return g_env->env; }

std::vector<SoundEvent> SoundLog() {
  std::vector<SoundEvent> events;
  std::ifstream in(TheEnv().capture + "/sound.log");
  static const std::regex line(
      R"re(\{"t":[\d.]+,"event":"(\w+)","voice":"(\w+)","source":"((?:[^"\\]|\\.)*)".*)re");
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    events.push_back({m[1], m[2], Unescape(m[3])});
  }
  return events;
}

std::string Medium(const std::string& file, const std::string& name) {
  std::string to = TheEnv().dir / name;
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  std::filesystem::copy_file(std::string(WIN16_MEDIA_DIR) + "/" + file, to,
                             std::filesystem::copy_options::overwrite_existing);
  return to;
}

std::string Junk(const std::string& name, const std::string& bytes) {
  std::string to = TheEnv().dir / name;
  testenv::WriteFile(to, bytes);
  return to;
}

unsigned Mci(const std::string& command) { return mciSendString(command.c_str(), nullptr, 0, 0); }

std::string Status(const std::string& alias, const char* item) {
  char reply[64];
  std::string cmd = "status " + alias + " " + item;
  if (mciSendString(cmd.c_str(), reply, sizeof reply, 0) != 0) return "";
  return reply;
}

bool WaitModeLeaves(const std::string& alias, const std::string& mode, int timeoutMs) {
  return testenv::WaitFor([&] { return Status(alias) != mode; }, timeoutMs);
}

size_t CapturedBytes() {
  std::error_code ec;
  auto size = std::filesystem::file_size(TheEnv().capture + "/output.wav", ec);
  return ec || size < 44 ? 0 : size - 44;
}

double CapturedPeak(size_t fromByte) {
  std::string wav = testenv::ReadFile(TheEnv().capture + "/output.wav");
  int peak = 0;
  for (size_t i = 44 + fromByte; i + 1 < wav.size(); i += 2) {
    int v = int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8);
    peak = std::max(peak, std::abs(v));
  }
  return peak / 32768.0;
}

bool Mapped(const char* name) {
  return testenv::ReadFile("/proc/self/maps").find(name) != std::string::npos;
}

std::vector<int> SynthProcesses() {
  std::vector<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string stat = testenv::ReadFile(entry.path() / "stat");
    size_t name = stat.find(" (win16-synth) ");
    if (name == std::string::npos) continue;
    // pid (comm) state ppid ...
    if (std::atoi(stat.c_str() + name + 17) == getpid()) found.push_back(std::atoi(stat.c_str()));
  }
  return found;
}

}  // namespace mcitest
