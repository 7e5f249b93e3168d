// A program that crashes on purpose: `crasher KIND [self [thread]]`, KIND one of segv, fpe, ill.
// With "self" it first installs an interrupt callback (WIN16_FAULTS chooses the sources) that
// prints what it hears, then faults on its main thread, or on a second thread with "thread"
// while the main thread turns the loop.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "kernel/mainthread.h"
#include "win16/kernel.h"
#include "win16/toolhelp.h"

namespace {

pid_t g_mainThread = 0;

void CALLBACK OnInterrupt(WORD interrupt) {
  char line[64];
  int n = snprintf(line, sizeof line, "interrupt %u on %s\n", unsigned(interrupt),
                   gettid() == g_mainThread ? "main" : "other");
  ssize_t written = write(1, line, size_t(n));  // we may be inside a signal handler
  (void)written;
}

[[noreturn]] void Crash(const std::string& kind) {
  if (kind == "segv") {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
  } else if (kind == "fpe") {
    // Both operands unknown, so the compiler must emit the division (1 / x it would rewrite).
    volatile int zero = 0, seven = 7;
    volatile int quotient = seven / zero;
    (void)quotient;
  } else if (kind == "ill") {
    __builtin_trap();  // ud2 on x86
  }
  _exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string kind = argv[1];
  bool self = argc > 2 && strcmp(argv[2], "self") == 0;
  bool onThread = argc > 3 && strcmp(argv[3], "thread") == 0;
  if (!self) Crash(kind);

  g_mainThread = gettid();
  if (!InterruptRegister(0, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(OnInterrupt))))
    return 3;
  if (!onThread) Crash(kind);
  std::thread([kind] { Crash(kind); }).detach();
  for (;;) {
    win16::WaitForMainWork(-1);
    win16::RunMainWork();
  }
}
