// Work handed to the main thread from another thread always wakes it: bursts (which share one
// wake-up) and single items, racing with the main thread's own taking of the list. Sources on
// the main thread run when their fd is readable or their time comes, never inside themselves.
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "kernel/mainthread.h"

namespace {

TEST(MainThread, EveryItemFromAnotherThreadRunsInOrderWithoutALostWakeUp) {
  constexpr int kItems = 20000;
  int ran = 0;  // touched only on the main thread
  bool inOrder = true;
  std::thread worker([&] {
    for (int i = 0; i < kItems; ++i) {
      win16::RunOnMain([&ran, &inOrder, i] {
        if (ran != i) inOrder = false;
        ++ran;
      });
      if (i % 7 == 0) std::this_thread::yield();  // sometimes a burst, sometimes one alone
    }
  });
  // A lost wake-up leaves this asleep for good, with work waiting.
  while (ran < kItems) {
    win16::WaitForMainWork(-1);
    win16::RunMainWork();
  }
  worker.join();
  EXPECT_EQ(ran, kItems);
  EXPECT_TRUE(inOrder);
}

// An eventfd as a source's input.
struct Input {
  int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~Input() { close(fd); }
  void Signal() const {
    uint64_t one = 1;
    EXPECT_EQ(write(fd, &one, sizeof one), ssize_t(sizeof one));
  }
  bool Drain() const {
    uint64_t n;
    return read(fd, &n, sizeof n) == ssize_t(sizeof n);
  }
};

// Runs the main thread's loop until `done` or a second passes; false on the timeout.
template <typename Done>
bool LoopUntil(Done done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    win16::WaitForMainWork(100);
    win16::RunMainWork();
  }
  return true;
}

TEST(MainThread, ASourceRunsAtOnceThenOnInputAndWhenItsTimeComes) {
  Input input;
  int pumps = 0, reads = 0;
  int nextWait = -1;
  int id = win16::AddMainSource({[&] { return input.fd; },
                                 [&] {
                                   ++pumps;
                                   if (input.Drain()) ++reads;
                                   return nextWait;
                                 }});
  ASSERT_TRUE(LoopUntil([&] { return pumps == 1; }));  // the first pump comes at once

  std::thread([&] { input.Signal(); }).join();
  ASSERT_TRUE(LoopUntil([&] { return reads == 1; }));

  // Asleep with no input, it runs again when the time it asked for comes.
  nextWait = 30;
  input.Signal();
  ASSERT_TRUE(LoopUntil([&] { return reads == 2; }));
  nextWait = -1;
  int before = pumps;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(LoopUntil([&] { return pumps > before; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));

  // Once removed, input no longer runs it.
  win16::RemoveMainSource(id);
  before = pumps;
  input.Signal();
  win16::WaitForMainWork(50);
  win16::RunMainWork();
  EXPECT_EQ(pumps, before);
}

TEST(MainThread, ASourceIsNeitherPumpedNorWaitedForInsideItsOwnPump) {
  Input input;
  int depth = 0, deepest = 0, pumps = 0;
  bool nestedReturned = false;
  int id = 0;
  id = win16::AddMainSource({[&] { return input.fd; },
                             [&] {
                               ++pumps;
                               deepest = std::max(deepest, ++depth);
                               // A nested loop while its input is still unread: it must neither
                               // run this source again nor spin on its readable fd.
                               auto start = std::chrono::steady_clock::now();
                               win16::WaitForMainWork(40);
                               win16::RunMainWork();
                               nestedReturned = std::chrono::steady_clock::now() - start >=
                                                std::chrono::milliseconds(30);
                               input.Drain();
                               --depth;
                               win16::RemoveMainSource(id);  // from inside: safe, takes effect
                               return -1;
                             }});
  input.Signal();
  ASSERT_TRUE(LoopUntil([&] { return pumps == 1; }));
  EXPECT_EQ(deepest, 1);
  EXPECT_TRUE(nestedReturned);  // it slept its timeout instead of waking for the busy fd
  input.Signal();
  win16::WaitForMainWork(30);
  win16::RunMainWork();
  EXPECT_EQ(pumps, 1);
}

}  // namespace
