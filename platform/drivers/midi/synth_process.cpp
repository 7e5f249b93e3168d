#include "drivers/midi/synth_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace win16::drv {

using synth::Message;
using synth::Op;
using synth::Ring;

std::shared_ptr<SynthProcess> SynthProcess::Start(const std::string& program,
                                                  const std::string& font,
                                                  std::chrono::milliseconds keep) {
  std::shared_ptr<SynthProcess> p(new SynthProcess);
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return nullptr;
  p->socket_ = pair[0];
  p->ringFd_ = memfd_create("win16-synth-ring", MFD_CLOEXEC);
  p->wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (p->ringFd_ < 0 || p->wake_ < 0 || ftruncate(p->ringFd_, sizeof(Ring)) != 0) {
    close(pair[1]);
    return nullptr;
  }
  void* at = mmap(nullptr, sizeof(Ring), PROT_READ | PROT_WRITE, MAP_SHARED, p->ringFd_, 0);
  if (at == MAP_FAILED) {
    close(pair[1]);
    return nullptr;
  }
  p->ring_ = static_cast<Ring*>(at);  // zero-filled: an empty ring
  std::thread([p, program, font, keep, child = pair[1]] {
    p->Keep(program, font, keep, child);
  }).detach();
  std::unique_lock<std::mutex> hold(p->lock_);
  p->changed_.wait(hold, [&] { return p->started_; });
  return p->pid_ > 0 ? p : nullptr;
}

SynthProcess::~SynthProcess() {
  if (ring_) munmap(ring_, sizeof(Ring));
  for (int fd : {socket_, ringFd_, wake_})
    if (fd >= 0) close(fd);
}

void SynthProcess::Keep(std::string program, std::string font, std::chrono::milliseconds keep,
                        int child) {
  // The three descriptors go to 3, 4 and 5 of the process, from copies above them so that no
  // move overwrites a source; every other descriptor of ours is close-on-exec.
  int from[] = {child, ringFd_, wake_};
  int to[] = {synth::kSocketFd, synth::kRingFd, synth::kWakeFd};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int i = 0; i < 3; ++i) {
    from[i] = fcntl(from[i], F_DUPFD_CLOEXEC, 10);
    posix_spawn_file_actions_adddup2(&actions, from[i], to[i]);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string keepMs = std::to_string(keep.count()), parent = std::to_string(getpid());
  char* argv[] = {program.data(), font.data(), keepMs.data(), parent.data(), nullptr};
  pid_t pid = 0;
  bool ok = from[0] >= 0 && from[1] >= 0 && from[2] >= 0 &&
            posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  for (int fd : from)
    if (fd >= 0) close(fd);
  close(child);  // the process's end: when it exits, our end reads EOF
  {
    std::lock_guard<std::mutex> hold(lock_);
    started_ = true;
    pid_ = ok ? pid : 0;
    reaped_ = !ok;
  }
  changed_.notify_all();
  if (!ok) {
    gone_ = true;
    return;
  }

  for (;;) {
    Message m{};
    ssize_t n = recv(socket_, &m, sizeof m, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (size_t(n) != sizeof m) continue;
    std::lock_guard<std::mutex> hold(lock_);
    reply_ = m;
    changed_.notify_all();
  }
  {
    // Under the lock, so that a caller cannot miss it between its look and its wait.
    std::lock_guard<std::mutex> hold(lock_);
    gone_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
  // Waited for without reaping, then reaped under the lock, so that a Call that timed out never
  // signals a process id that has been given to another process.
  siginfo_t info{};
  while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> hold(lock_);
  waitpid(pid, nullptr, 0);
  reaped_ = true;
}

bool SynthProcess::Send(const Message& request, int fd) {
  iovec io{const_cast<Message*>(&request), sizeof request};
  msghdr header{};
  header.msg_iov = &io;
  header.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (fd >= 0) {
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&header);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    memcpy(CMSG_DATA(c), &fd, sizeof fd);
  }
  return sendmsg(socket_, &header, MSG_NOSIGNAL) == ssize_t(sizeof request);
}

void SynthProcess::Send(Message request) { Send(request, -1); }

std::optional<Op> SynthProcess::Call(Message request, int fd, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  request.seq = ++seq_;
  if (Gone() || !Send(request, fd)) return std::nullopt;
  bool answered = changed_.wait_for(
      hold, timeout, [&] { return Gone() || (reply_ && reply_->seq == request.seq); });
  if (reply_ && reply_->seq == request.seq) return reply_->op;
  if (!answered && !reaped_) kill(pid_, SIGKILL);  // hung: the song ends, the next open starts anew
  return std::nullopt;
}

void SynthProcess::Wake() {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);  // full counter: already woken
}

}  // namespace win16::drv
