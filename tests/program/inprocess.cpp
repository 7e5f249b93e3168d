#include "inprocess.h"

#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "programenv.h"
#include "support/testenv.h"

namespace programtest {

void InProcessTest::SetUp() {
  std::error_code ec;
  std::filesystem::remove_all(WinDir(), ec);
  std::filesystem::create_directories(WinDir(), ec);
  g_enabled = 1;
  g_hideIcon = 1;
  lstrcpy(g_iniPath, "tinko.ini");
  ClearSoundLog(CaptureDir());
}

void InProcessTest::TearDown() {
  sndPlaySound(NULL, 0);
  ClearSoundLog(CaptureDir());
}

std::string InProcessTest::WinDir() const { return getenv("WIN16_WINDIR"); }

void InProcessTest::WriteIni(const std::string& text) const {
  testenv::WriteFile(WinFile("tinko.ini"), text);
}

std::vector<std::string> InProcessTest::StartedSources(int waitMs) const {
  testenv::WaitFor([] { return !Records(ReadSoundLog(CaptureDir()), "start").empty(); }, waitMs);
  std::vector<std::string> out;
  for (const auto& r : Records(ReadSoundLog(CaptureDir()), "start")) out.push_back(r.source);
  return out;
}

}  // namespace programtest
