// Test helpers: a temporary directory, scoped environment variables, and running the real
// executables of build/bin.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win16/module.h"

namespace testenv {

// A fresh directory under $TMPDIR, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sets (or, with nullptr, unsets) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);

// The record of a module that has only the compiled resource image `resources` (which must
// outlive it): no exports, no imports, no entry point.
WIN16MODULEINFO ResourceModule(const char* name, const std::string& resources);

// A headless desktop for in-process tests: no display, no sound, and private Windows and runtime
// directories, set for the whole test program.
class HeadlessDesktop {
 public:
  HeadlessDesktop();

 private:
  TempDir dir_;
};

// The path of an executable or file in build/bin.
std::string BinPath(const std::string& name);

// A child process started from build/bin with extra environment variables; its output goes
// to files in the test's directory.
struct Process {
  int pid = -1;
  std::string out, err;  // paths of its stdout and stderr
};
Process Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
              const std::string& logDir);
// Waits up to `timeoutMs` for the process; returns its exit code, or -1 on timeout (the process
// is then killed), or 128 + signal.
int WaitExit(Process& p, int timeoutMs);
void Signal(const Process& p, int sig);
// Polls `pred` every 10 ms for up to `timeoutMs`.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs);

}  // namespace testenv
