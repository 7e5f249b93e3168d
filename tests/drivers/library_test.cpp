// Driver libraries: found beside the runtime, loaded by the first user, shared, and unloaded
// (their unload entry called first) only once the last user has been gone for the keep time.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

#include "drivers/library.h"
#include "support/testenv.h"

using namespace win16::drv;
using namespace std::chrono_literals;

namespace {

constexpr char kFile[] = "libwin16_testdriver.so";
using Entry = int (*)(int*);

// Whether the dynamic loader still holds the library (not only our own bookkeeping).
bool Mapped() {
  void* h = dlopen((RuntimeDirectory() + "/" + kFile).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

TEST(DriverLibrary, MissingFilesAndEntries) {
  DriverLibrary missing("libwin16_nosuchdriver.so", 10ms);
  EXPECT_FALSE(missing.Present());
  EXPECT_EQ(missing.Acquire("win16_test_entry"), nullptr);

  auto* lib = new DriverLibrary(kFile, 10ms);
  EXPECT_TRUE(lib->Present());
  EXPECT_EQ(lib->Acquire("no_such_entry"), nullptr);
  EXPECT_FALSE(lib->Loaded());
  EXPECT_FALSE(Mapped());
}

TEST(DriverLibrary, LoadsAtFirstUseAndUnloadsAfterTheLastUser) {
  auto* lib = new DriverLibrary(kFile, 100ms);  // lives as long as the process, as it must
  EXPECT_FALSE(Mapped());
  int unloads = 0;
  auto first = reinterpret_cast<Entry>(lib->Acquire("win16_test_entry"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first(&unloads), 42);
  EXPECT_TRUE(Mapped());
  auto second = reinterpret_cast<Entry>(lib->Acquire("win16_test_entry"));
  EXPECT_EQ(second, first);

  lib->Release();
  std::this_thread::sleep_for(300ms);  // one user is left: the library stays
  EXPECT_TRUE(lib->Loaded());

  // The last user goes and another comes within the keep time: the countdown is called off.
  lib->Release();
  ASSERT_NE(lib->Acquire("win16_test_entry"), nullptr);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(Mapped());
  EXPECT_EQ(unloads, 0);

  lib->Release();
  EXPECT_TRUE(testenv::WaitFor([&] { return !lib->Loaded(); }, 5000));
  EXPECT_FALSE(Mapped());
  EXPECT_EQ(unloads, 1);

  // And it loads again for the next user.
  auto again = reinterpret_cast<Entry>(lib->Acquire("win16_test_entry"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again(&unloads), 42);
  lib->Release();
  EXPECT_TRUE(testenv::WaitFor([&] { return !lib->Loaded(); }, 5000));
  EXPECT_EQ(unloads, 2);
}

}  // namespace
