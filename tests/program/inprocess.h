// A fixture for calling Tinko's procedures in this process: an empty Windows directory, the
// switches on, and a clean sound log for every test.
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace programtest {

class InProcessTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string WinDir() const;
  std::string WinFile(const std::string& name) const { return WinDir() + "/" + name; }
  void WriteIni(const std::string& text) const;
  // Every "start" of the sound log, as its source, after `waitMs` for one to appear.
  std::vector<std::string> StartedSources(int waitMs = 300) const;
};

}  // namespace programtest
