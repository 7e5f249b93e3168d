#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/modules.h"
#include "kernel/resfile.h"
#include "support/testenv.h"
#include "windows.h"

namespace {

// The compiled sample.rc, registered as a module the way a program embeds its resources.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = testenv::ReadFile(KERNEL_TEST_RES);
    ASSERT_FALSE(bytes_.empty());
    info_ = testenv::ResourceModule("SAMPLE", bytes_);
    instance_ = win16::RegisterModule(&info_, "/opt/sample/sample");
    ASSERT_NE(instance_, 0);
  }
  void TearDown() override { win16::UnregisterModule(instance_); }

  std::string bytes_;
  WIN16MODULEINFO info_;
  HINSTANCE instance_ = 0;
};

TEST_F(Resources, FindsByNameOrdinalAndHashForm) {
  struct Case {
    LPCSTR name, type;
    DWORD size;
  } cases[] = {
      {"ChimeSound", "WAVE", 12},   {"chimesound", "wave", 12}, {MAKEINTRESOURCE(7), RT_RCDATA, 6},
      {"#7", RT_RCDATA, 6},         {"mixed", "#10", 2},        {"Missing", "WAVE", 0},
      {"ChimeSound", RT_RCDATA, 0},
  };
  for (const Case& c : cases) {
    HRSRC found = FindResource(instance_, c.name, c.type);
    EXPECT_EQ(SizeofResource(instance_, found), c.size);
    EXPECT_EQ(found != 0, c.size != 0);
  }
  EXPECT_EQ(FindResource(0, "ChimeSound", "WAVE"), 0);
}

TEST_F(Resources, LoadAndLockGiveTheBytes) {
  HRSRC found = FindResource(instance_, "ChimeSound", "WAVE");
  EXPECT_EQ(FindResource(instance_, "CHIMESOUND", "WAVE"), found) << "one handle per resource";
  HGLOBAL loaded = LoadResource(instance_, found);
  ASSERT_NE(loaded, 0);
  const void* bytes = LockResource(loaded);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(memcmp(bytes, "RIFFxxxxWAVE", 12), 0);
  EXPECT_FALSE(GlobalUnlock(loaded)) << "unlocked again";
  EXPECT_EQ(LoadResource(instance_, found), loaded);
  EXPECT_FALSE(FreeResource(loaded));
  EXPECT_NE(LockResource(loaded), nullptr) << "loaded twice, freed once";
  EXPECT_FALSE(FreeResource(loaded));
  EXPECT_EQ(LockResource(loaded), nullptr);
  EXPECT_TRUE(FreeResource(loaded)) << "freed once too often";
  EXPECT_EQ(LoadResource(instance_ + 1, found), 0) << "a resource of another module";
}

TEST_F(Resources, LoadStringAcrossBlocksAndCuts) {
  struct Case {
    UINT id;
    int size;
    const char* expected;
  } cases[] = {
      {100, 256, "SystemStart"},
      {101, 256,
       "Gr\xc3\xbc\xc3\x9f"
       "e"},
      {111, 256, "last of block"},
      {112, 256, "next block"},
      {100, 7, "System"},
      {101, 4, "Gr"},  // never half a character
      {102, 256, ""},
      {999, 256, ""},
  };
  for (const Case& c : cases) {
    char buffer[256];
    memset(buffer, 'x', sizeof buffer);
    int n = LoadString(instance_, c.id, buffer, c.size);
    EXPECT_STREQ(buffer, c.expected) << c.id;
    EXPECT_EQ(n, int(strlen(c.expected))) << c.id;
  }
}

TEST_F(Resources, ModuleFileNameAndHandle) {
  char path[64];
  EXPECT_EQ(GetModuleFileName(instance_, path, sizeof path), 18);
  EXPECT_STREQ(path, "/opt/sample/sample");
  EXPECT_EQ(GetModuleFileName(instance_, path, 5), 4);
  EXPECT_STREQ(path, "/opt");
  EXPECT_EQ(GetModuleHandle("sample.exe"), instance_);
  EXPECT_EQ(GetModuleFileName(0x7ff, path, sizeof path), 0);

  HINSTANCE video = win16::RegisterPseudoModule("/usr/lib/win16/MCIAVI.DRV");
  EXPECT_EQ(win16::RegisterPseudoModule("/usr/lib/win16/MCIAVI.DRV"), video);
  EXPECT_EQ(GetModuleHandle("mciavi"), video);
  EXPECT_EQ(FindResource(video, "X", "Y"), 0);
  win16::UnregisterModule(video);
  EXPECT_EQ(GetModuleHandle("MCIAVI"), 0);
}

// Broken images: never read past the end, keep what came before the fault.
TEST(ResFile, RejectsTruncatedAndOversizedRecords) {
  std::string image = testenv::ReadFile(KERNEL_TEST_RES);
  std::vector<win16::res::Entry> all;
  ASSERT_TRUE(
      win16::res::Parse(reinterpret_cast<const uint8_t*>(image.data()), image.size(), &all));
  EXPECT_EQ(all.size(), 5u);  // two string blocks, WAVE and two RCDATA
  for (size_t cut = 1; cut < image.size(); cut += 7) {
    std::vector<win16::res::Entry> some;
    win16::res::Parse(reinterpret_cast<const uint8_t*>(image.data()), cut, &some);
    for (const auto& e : some)
      EXPECT_LE(e.data + e.size, reinterpret_cast<const uint8_t*>(image.data()) + cut);
  }
  std::string huge = image;
  huge[32] = '\xff', huge[33] = '\xff', huge[34] = '\xff', huge[35] = '\x7f';  // data size
  std::vector<win16::res::Entry> none;
  EXPECT_FALSE(
      win16::res::Parse(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), &none));
}

}  // namespace
