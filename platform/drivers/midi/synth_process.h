// The runtime's side of one win16-synth process: starting it, its requests and replies, the
// shared ring, and its end. A thread of its own starts the process, reads its replies and
// reaps it, so the process is never a zombie and its death signal follows a thread that lives
// exactly as long as it does.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "drivers/midi/synth_channel.h"

namespace win16::drv {

class SynthProcess {
 public:
  // Starts `program` with the SoundFont `font`; it leaves by itself `keep` after its last
  // song closed. NULL when it cannot be started.
  static std::shared_ptr<SynthProcess> Start(const std::string& program, const std::string& font,
                                             std::chrono::milliseconds keep);
  ~SynthProcess();

  // Sends `request` (with `fd` attached when not -1) and waits for its reply. Nothing when the
  // process left, or did not answer within `timeout` (it is killed then).
  std::optional<synth::Op> Call(synth::Message request, int fd, std::chrono::milliseconds timeout);
  void Send(synth::Message request);  // no reply awaited

  // Set once the process has closed its end (exited or died): it renders nothing more.
  bool Gone() const { return gone_.load(std::memory_order_acquire); }
  synth::Ring& ring() { return *ring_; }
  // Audio thread, never blocks: room was made in the ring.
  void Wake();

 private:
  SynthProcess() = default;
  bool Send(const synth::Message& request, int fd);
  // The keeping thread: spawns, reads replies, reaps.
  void Keep(std::string program, std::string font, std::chrono::milliseconds keep, int child);

  int socket_ = -1, ringFd_ = -1, wake_ = -1;
  synth::Ring* ring_ = nullptr;
  std::mutex lock_;
  std::condition_variable changed_;
  pid_t pid_ = 0;
  bool started_ = false, reaped_ = false;
  uint32_t seq_ = 0;
  std::optional<synth::Message> reply_;
  std::atomic<bool> gone_{false};
};

}  // namespace win16::drv
