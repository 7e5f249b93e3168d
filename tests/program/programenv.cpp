#include "programenv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "support/testenv.h"

namespace programtest {

namespace {

struct Dirs {
  testenv::TempDir root;
  std::string capture = root / "capture";
  std::string runtime = root / "run";
};

Dirs& TheDirs() {
  static Dirs dirs;
  return dirs;
}

// Before any test: every platform driver of this process is the test one.
class ProgramEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    Dirs& d = TheDirs();
    mkdir(d.runtime.c_str(), 0700);
    setenv("WIN16_DISPLAY", "headless", 1);
    setenv("WIN16_AUDIO", ("capture:" + d.capture).c_str(), 1);
    setenv("XDG_RUNTIME_DIR", d.runtime.c_str(), 1);
    setenv("WIN16_WINDIR", (d.root / "win").c_str(), 1);
    unsetenv("WIN16_SHOW");
    setenv("WIN16_FAULTS", "none", 1);  // other tests crash processes of this user on purpose
  }
};

testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new ProgramEnvironment);

std::string Field(const std::string& line, const std::string& key) {
  std::string tag = "\"" + key + "\":";
  size_t at = line.find(tag);
  if (at == std::string::npos) return "";
  at += tag.size();
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  // The capture driver writes a byte that is no UTF-8 as \u00XX: one byte back.
  std::string out;
  for (size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\' || i + 1 >= line.size()) {
      out += line[i];
    } else if (line[++i] == 'u' && i + 4 < line.size()) {
      out += char(std::stoi(line.substr(i + 1, 4), nullptr, 16));
      i += 4;
    } else {
      out += line[i];
    }
  }
  return out;
}

void Put(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xff);
}

}  // namespace

const std::string& CaptureDir() { return TheDirs().capture; }
const std::string& RuntimeDir() { return TheDirs().runtime; }

std::vector<SoundRecord> ReadSoundLog(const std::string& captureDir) {
  std::vector<SoundRecord> out;
  std::istringstream in(testenv::ReadFile(captureDir + "/sound.log"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    SoundRecord r{Field(line, "event"), Field(line, "voice"), Field(line, "source")};
    r.flags = unsigned(std::atoi(Field(line, "flags").c_str()));
    r.pid = std::atoi(Field(line, "pid").c_str());
    out.push_back(r);
  }
  return out;
}

void ClearSoundLog(const std::string& captureDir) {
  // The driver appends, so a cut file simply starts again.
  if (truncate((captureDir + "/sound.log").c_str(), 0) != 0) { /* not there yet */
  }
}

std::vector<SoundRecord> Records(const std::vector<SoundRecord>& log, const std::string& event) {
  std::vector<SoundRecord> out;
  for (const auto& r : log)
    if (r.event == event) out.push_back(r);
  return out;
}

int RunCtl(const std::map<std::string, std::string>& env, const std::string& logDir,
           const std::vector<std::string>& args, std::string* out) {
  std::vector<std::string> argv = {testenv::BinPath("win16ctl")};
  argv.insert(argv.end(), args.begin(), args.end());
  testenv::Process p = testenv::Start(argv, env, logDir);
  int code = testenv::WaitExit(p, 10000);
  if (out) *out = testenv::ReadFile(p.out);
  return code;
}

void WriteWave(const std::string& path, int ms) {
  const uint32_t rate = 22050, count = rate * uint32_t(ms) / 1000;
  std::string b = "RIFF";
  Put(b, 36 + count, 4);
  b += "WAVEfmt ";
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, 1, 2);
  Put(b, rate, 4);
  Put(b, rate, 4);
  Put(b, 1, 2);
  Put(b, 8, 2);
  b += "data";
  Put(b, count, 4);
  for (uint32_t i = 0; i < count; ++i)
    b += char(128 + int(20 * std::sin(2 * M_PI * 440.0 * i / rate)));
  testenv::WriteFile(path, b);
}

}  // namespace programtest
