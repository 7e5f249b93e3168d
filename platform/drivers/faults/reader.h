// Shared pieces of the fault sources that watch other processes: a reader thread that can be
// stopped while it sleeps in poll(), and the test every foreign crash passes.
#pragma once
#include <optional>
#include <thread>

#include "drivers/faults.h"

namespace win16::faults {

// Whether a crash seen by a source is reported: a process of this user, not this process.
// `uid` when the record names it; otherwise the live process's /proc entry decides, and a
// process already gone counts (nothing says it was another user's).
bool Admit(int pid, std::optional<unsigned> uid);

// The real user id of a live process, from /proc/PID/status; nullopt when it is gone.
std::optional<unsigned> ProcessUid(int pid);

class ReaderThread : public Source {
 public:
  ReaderThread();
  ~ReaderThread() override;

 protected:
  // Starts Run() on its own thread. Derived destructors call Stop() first.
  void Start();
  void Stop();
  // Runs until `stopFd` becomes readable.
  virtual void Run(int stopFd) = 0;
  // Waits for `fd` (or stop); false when stopping.
  bool WaitReadable(int fd, int stopFd, int timeoutMs = -1);

 private:
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

// Reports a crash to the sink when it is admitted.
void Report(const Sink& sink, int pid, uint16_t interrupt, std::optional<unsigned> uid,
            const char* source);

}  // namespace win16::faults
