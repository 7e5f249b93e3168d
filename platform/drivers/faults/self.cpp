// The "self" source: faults of this process (SIGSEGV, SIGBUS, SIGFPE, SIGILL raised by the CPU).
//
// A fault in our own process cannot be resumed, so the callbacks run first and the process then
// dies of its signal as it would have without us (the previous handler is put back and the
// faulting instruction runs again). How the callbacks are reached depends on the thread:
// - the main thread faulted: it can no longer turn its message loop, so the callbacks run right
//   here in the handler, on an alternate stack (a stack overflow is a fault too). A watchdog
//   ends the process with the original signal if they hang, e.g. on a lock the faulting code held.
// - another thread faulted: the handler writes the interrupt to a pipe and waits (bounded) for
//   the main thread, which runs the callbacks at its next loop turn and answers on another pipe.
// Before either, the sink may announce the fault elsewhere (to other processes).
// A fault while one is being handled is passed on at once. Signals sent by kill() are not faults.
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <cerrno>

#include "drivers/faults/reader.h"
#include "drivers/faults/sources.h"

namespace win16::faults {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kWaitForMainMs = 3000;
constexpr unsigned kWatchdogSeconds = 5;
constexpr size_t kAltStackSize = 256 * 1024;

struct sigaction g_previous[std::size(kSignals)];
void (*g_now)(uint16_t) = nullptr;
void (*g_announce)(uint16_t) = nullptr;
pid_t g_mainThread = 0;
int g_notify[2] = {-1, -1};  // faulting thread -> reader thread
int g_answer[2] = {-1, -1};  // main thread -> faulting thread
std::atomic_flag g_busy = ATOMIC_FLAG_INIT;
volatile sig_atomic_t g_signal = 0;
alignas(16) char g_altStack[kAltStackSize];

pid_t ThreadId() { return pid_t(syscall(SYS_gettid)); }

void PutBack(int sig) {
  for (size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
}

// The callbacks hang: die of the fault after all.
void OnWatchdog(int) {
  int sig = g_signal;
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void RunOnThisThread(uint16_t interrupt) {
  struct sigaction watchdog {};
  watchdog.sa_handler = OnWatchdog;
  sigaction(SIGALRM, &watchdog, nullptr);
  alarm(kWatchdogSeconds);
  g_now(interrupt);
  alarm(0);
}

void HandOverAndWait(uint16_t interrupt) {
  ssize_t n = write(g_notify[1], &interrupt, sizeof interrupt);
  if (n != sizeof interrupt) return;
  pollfd answer = {g_answer[0], POLLIN, 0};
  while (poll(&answer, 1, kWaitForMainMs) < 0 && errno == EINTR) {
  }
}

void OnFault(int sig, siginfo_t* info, void*) {
  int savedErrno = errno;
  bool fromCpu = info && info->si_code > 0;
  auto interrupt = InterruptOfSignal(sig);
  if (fromCpu && interrupt && !g_busy.test_and_set()) {
    g_signal = sig;
    if (g_announce) g_announce(*interrupt);
    if (ThreadId() == g_mainThread)
      RunOnThisThread(*interrupt);
    else
      HandOverAndWait(*interrupt);
  }
  PutBack(sig);
  // A CPU fault recurs when the instruction runs again; a sent signal must be sent again.
  if (!fromCpu) raise(sig);
  errno = savedErrno;
}

class SelfSource : public ReaderThread {
 public:
  explicit SelfSource(Sink sink) : sink_(std::move(sink)) {}
  ~SelfSource() override {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction current {};
      sigaction(kSignals[i], nullptr, &current);
      if (current.sa_sigaction == OnFault) sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    Stop();
    for (int* pair : {g_notify, g_answer})
      for (int k = 0; k < 2; ++k) {
        if (pair[k] >= 0) close(pair[k]);
        pair[k] = -1;
      }
    g_busy.clear();
  }

  bool Open() {
    if (pipe2(g_notify, O_CLOEXEC) != 0 || pipe2(g_answer, O_CLOEXEC | O_NONBLOCK) != 0)
      return false;
    g_now = sink_.now;
    g_announce = sink_.announce;
    g_mainThread = ThreadId();
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
      stack_t stack{};
      stack.ss_sp = g_altStack;
      stack.ss_size = sizeof g_altStack;
      sigaltstack(&stack, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i)
      sigaction(kSignals[i], &action, &g_previous[i]);
    Start();
    return true;
  }

 private:
  void Run(int stopFd) override {
    while (WaitReadable(g_notify[0], stopFd)) {
      uint16_t interrupt;
      if (read(g_notify[0], &interrupt, sizeof interrupt) != sizeof interrupt) continue;
      Fault fault;
      fault.pid = int(getpid());
      fault.interrupt = interrupt;
      fault.source = "self";
      int answer = g_answer[1];
      fault.done = [answer] {
        char one = 1;
        ssize_t n = write(answer, &one, 1);
        (void)n;
      };
      sink_.post(std::move(fault));
    }
  }

  Sink sink_;
};

std::atomic<bool> g_open{false};

class SelfHolder : public Source {
 public:
  explicit SelfHolder(std::unique_ptr<SelfSource> s) : source_(std::move(s)) {}
  ~SelfHolder() override {
    source_.reset();
    g_open = false;
  }

 private:
  std::unique_ptr<SelfSource> source_;
};

}  // namespace

std::unique_ptr<Source> OpenSelfSource(const Sink& sink) {
  if (!sink.now || g_open.exchange(true))
    return nullptr;  // the signal handlers are one per process
  auto source = std::make_unique<SelfSource>(sink);
  if (!source->Open()) {
    source.reset();
    g_open = false;
    return nullptr;
  }
  return std::make_unique<SelfHolder>(std::move(source));
}

}  // namespace win16::faults
