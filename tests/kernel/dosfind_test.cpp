// DOS3FindFirst and DOS3FindNext: which entries a search gives for its pattern and attributes,
// what it records of each, and its error codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>
#include <string>

#include "support/testenv.h"
#include "win16/kernel.h"

namespace {

class DosFind : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"a.wav", "B.WAV", "c.txt", "noext", ".hidden.wav"})
      testenv::WriteFile(dir / f, "12345");
    chmod((dir / "c.txt").c_str(), 0444);
    mkdir((dir / "sub.wav").c_str(), 0755);
  }
  // The names found, and the attributes of each.
  std::set<std::string> Find(const std::string& pattern, UINT attrib, UINT* error = nullptr) {
    std::set<std::string> names;
    DOSFINDDATA data;
    UINT result = DOS3FindFirst((dir / pattern).c_str(), attrib, &data);
    if (error) *error = result;
    for (; result == 0; result = DOS3FindNext(&data)) {
      names.insert(data.name);
      attribs[data.name] = data.attrib;
      sizes[data.name] = data.size;
    }
    return names;
  }
  testenv::TempDir dir;
  std::map<std::string, BYTE> attribs;
  std::map<std::string, DWORD> sizes;
};

using Names = std::set<std::string>;

TEST_F(DosFind, PatternsAndAttributesChooseTheEntries) {
  struct Case {
    const char* pattern;
    UINT attrib;
    Names names;
  } cases[] = {
      {"*.*", _A_NORMAL, {"a.wav", "B.WAV", "c.txt", "noext"}},
      {"*.wav", _A_NORMAL, {"a.wav", "B.WAV"}},  // without regard to case
      {"*.wav", _A_SUBDIR | _A_HIDDEN, {"a.wav", "B.WAV", ".hidden.wav", "sub.wav"}},
      {"?.T*", _A_NORMAL, {"c.txt"}},
      {"noext.*", _A_NORMAL, {"noext"}},  // "NAME.*" takes a name without an extension
      {"A.WAV", _A_NORMAL, {"a.wav"}},    // a plain name, found in any case
      {"sub.wav", _A_NORMAL, {}},         // a directory only when asked for
      {"sub.wav", _A_SUBDIR, {"sub.wav"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.pattern, c.attrib), c.names) << c.pattern;
  Find("*.*", _A_SUBDIR | _A_HIDDEN);
  EXPECT_EQ(attribs["c.txt"], _A_ARCH | _A_RDONLY);
  EXPECT_EQ(attribs["sub.wav"], _A_SUBDIR);
  EXPECT_EQ(attribs[".hidden.wav"], _A_ARCH | _A_HIDDEN);
  EXPECT_EQ(sizes["a.wav"], 5u);
}

TEST_F(DosFind, ErrorsAndTheDirectorysOwnEntry) {
  UINT error = 0;
  EXPECT_TRUE(Find("*.mid", _A_NORMAL, &error).empty());
  EXPECT_EQ(error, 18u);  // no more files
  EXPECT_TRUE(Find("gone/*.*", _A_NORMAL, &error).empty());
  EXPECT_EQ(error, 3u);  // path not found
  DOSFINDDATA data;
  ASSERT_EQ(DOS3FindFirst((dir / ".").c_str(), _A_SUBDIR | _A_HIDDEN, &data), 0u);
  EXPECT_TRUE(data.attrib & _A_SUBDIR);
  EXPECT_NE(data.wr_date, 0);
  EXPECT_EQ(DOS3FindNext(&data), 18u);
}

}  // namespace
