#include "testenv.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testenv {

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/win16-test-XXXXXX";
  char* made = mkdtemp(tmpl.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

HeadlessDesktop::HeadlessDesktop() {
  setenv("WIN16_DISPLAY", "headless", 1);
  setenv("WIN16_AUDIO", "null", 1);
  setenv("WIN16_WINDIR", dir_.path().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

WIN16MODULEINFO ResourceModule(const char* name, const std::string& resources) {
  WIN16MODULEINFO info{};
  info.name = name;
  info.resources = reinterpret_cast<const BYTE*>(resources.data());
  info.resourcesSize = resources.size();
  return info;
}

std::string BinPath(const std::string& name) { return std::string(WIN16_BIN_DIR) + "/" + name; }

Process Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
              const std::string& logDir) {
  static int counter = 0;
  Process p;
  std::string base = logDir + "/proc" + std::to_string(++counter);
  p.out = base + ".out";
  p.err = base + ".err";
  pid_t pid = fork();
  if (pid == 0) {
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    int o = open(p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::string exe = argv[0].find('/') == std::string::npos ? BinPath(argv[0]) : argv[0];
    execv(exe.c_str(), args.data());
    _exit(127);
  }
  p.pid = pid;
  return p;
}

int WaitExit(Process& p, int timeoutMs) {
  // A process already waited for has pid -1: waitpid and kill would take it as "every process".
  if (p.pid <= 0) return -1;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    int status = 0;
    pid_t r = waitpid(p.pid, &status, WNOHANG);
    if (r == p.pid) {
      p.pid = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > end) {
      kill(p.pid, SIGKILL);
      waitpid(p.pid, &status, 0);
      p.pid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Signal(const Process& p, int sig) {
  if (p.pid > 0) kill(p.pid, sig);
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pred();
}

}  // namespace testenv
