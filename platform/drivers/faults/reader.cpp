#include "drivers/faults/reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace win16::faults {

std::optional<unsigned> ProcessUid(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Uid:", 0) == 0) {
      std::istringstream fields(line.substr(4));
      unsigned uid;
      if (fields >> uid) return uid;
      return {};
    }
  }
  return {};
}

bool Admit(int pid, std::optional<unsigned> uid) {
  if (pid <= 0 || pid == int(getpid())) return false;
  if (!uid) uid = ProcessUid(pid);
  // Most crashed programs are gone before their line is read: whoever may read the kernel log
  // sees every crash there anyway, so a crash of nobody known is counted.
  return !uid || *uid == unsigned(getuid());
}

void Report(const Sink& sink, int pid, uint16_t interrupt, std::optional<unsigned> uid,
            const char* source) {
  if (!Admit(pid, uid)) return;
  Fault fault;
  fault.pid = pid;
  fault.interrupt = interrupt;
  fault.source = source;
  sink.post(std::move(fault));
}

ReaderThread::ReaderThread() {
  if (pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
}

ReaderThread::~ReaderThread() {
  Stop();
  for (int fd : stop_)
    if (fd >= 0) close(fd);
}

void ReaderThread::Start() {
  thread_ = std::thread([this] { Run(stop_[0]); });
}

void ReaderThread::Stop() {
  if (!thread_.joinable()) return;
  char one = 1;
  ssize_t n = write(stop_[1], &one, 1);
  (void)n;
  thread_.join();
}

bool ReaderThread::WaitReadable(int fd, int stopFd, int timeoutMs) {
  pollfd fds[2] = {{stopFd, POLLIN, 0}, {fd, POLLIN, 0}};
  for (;;) {
    int n = poll(fds, fd >= 0 ? 2 : 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (fds[0].revents & (POLLIN | POLLHUP))) return false;
    return true;
  }
}

}  // namespace win16::faults
