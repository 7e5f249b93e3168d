#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "windows.h"

namespace {

TEST(Memory, LocalAndGlobalBlocks) {
  HLOCAL local = LocalAlloc(LMEM_ZEROINIT, 26);
  ASSERT_NE(local, 0);
  auto* bytes = static_cast<BYTE*>(LocalLock(local));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(bytes[i], 0);
  EXPECT_EQ(LocalLock(local), bytes) << "a fixed block does not move";
  EXPECT_EQ(LocalSize(local), 26);
  EXPECT_TRUE(LocalUnlock(local));  // locked once more
  EXPECT_FALSE(LocalUnlock(local));
  EXPECT_EQ(GlobalLock(local), nullptr) << "a local handle is no global one";
  EXPECT_EQ(LocalFree(local), 0);
  EXPECT_EQ(LocalLock(local), nullptr);
  EXPECT_EQ(LocalFree(local), local) << "freeing twice fails";

  HGLOBAL global = GlobalAlloc(GHND, 0);
  ASSERT_NE(global, 0);
  EXPECT_NE(GlobalLock(global), nullptr);
  EXPECT_EQ(GlobalSize(global), 0u);
  EXPECT_EQ(GlobalFree(global), 0);
  EXPECT_EQ(GlobalSize(0), 0u);
  EXPECT_EQ(LocalSize(0x1234), 0);
}

TEST(KernelStrings, CopyCatLength) {
  char buffer[16];
  EXPECT_EQ(lstrcpy(buffer, "abc"), buffer);
  EXPECT_EQ(lstrcat(buffer, "def"), buffer);
  EXPECT_STREQ(buffer, "abcdef");
  EXPECT_EQ(lstrlen(buffer), 6);
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrcpy(buffer, nullptr), nullptr);
  struct {
    int size;
    const char* expected;
  } cuts[] = {{1, ""}, {3, "ab"}, {7, "abcdef"}, {16, "abcdef"}};
  for (const auto& c : cuts) {
    memset(buffer, '#', sizeof buffer);
    lstrcpyn(buffer, "abcdef", c.size);
    EXPECT_STREQ(buffer, c.expected) << c.size;
  }
}

}  // namespace
