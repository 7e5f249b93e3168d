// Work handed to the main thread from another thread always wakes it: bursts (which share one
// wake-up) and single items, racing with the main thread's own taking of the list.
#include <gtest/gtest.h>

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

}  // namespace
