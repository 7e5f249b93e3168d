// The real tinko and win16ctl, as a user runs them: each test has its own desktop (window
// station), Windows directory and sound log.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "programenv.h"
#include "support/testenv.h"

namespace programtest {

class TinkoE2E : public testing::Test {
 protected:
  void SetUp() override {
    mkdir(run.c_str(), 0700);
    mkdir(win.c_str(), 0755);
    // Other tests crash processes of this user on purpose; Tinko would hear them.
    env = {{"WIN16_DISPLAY", "headless"},
           {"WIN16_AUDIO", "capture:" + capture},
           {"XDG_RUNTIME_DIR", run},
           {"WIN16_WINDIR", win},
           {"WIN16_FAULTS", "none"}};
  }
  void TearDown() override {
    for (auto& p : started)
      if (p.pid > 0) testenv::WaitExit(p, 0);  // kills what is left
  }

  testenv::Process& StartTinko(const std::string& show = "") {
    auto e = env;
    if (!show.empty()) e["WIN16_SHOW"] = show;
    started.push_back(testenv::Start({testenv::BinPath("tinko")}, e, root.path()));
    return started.back();
  }
  // Runs win16ctl; returns its exit code and puts its output in *out.
  int Ctl(const std::vector<std::string>& args, std::string* out = nullptr) {
    return programtest::RunCtl(env, root.path(), args, out);
  }
  std::string TinkoLine() {
    std::string out;
    Ctl({"list"}, &out);
    size_t at = out.find(" TinkoClass ");
    if (at == std::string::npos) return "";
    size_t begin = out.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return out.substr(begin, out.find('\n', at) - begin);
  }
  std::vector<SoundRecord> Log() { return ReadSoundLog(capture); }
  // Waits for a record of `event` whose source ends with `file`.
  bool WaitSound(const std::string& event, const std::string& file, int ms = 10000) {
    return testenv::WaitFor([&] { return Find(event, file) != nullptr; }, ms);
  }
  const SoundRecord* Find(const std::string& event, const std::string& file) {
    static std::vector<SoundRecord> log;
    log = Log();
    for (const auto& r : log)
      if (r.event == event && r.source.size() >= file.size() &&
          r.source.compare(r.source.size() - file.size(), file.size(), file) == 0)
        return &r;
    return nullptr;
  }
  bool WaitWindow() { return Ctl({"wait", "TinkoClass", "10000"}) == 0; }

  testenv::TempDir root;
  std::string run = root / "run", win = root / "win", capture = root / "capture";
  std::map<std::string, std::string> env;
  std::vector<testenv::Process> started;
};

}  // namespace programtest
