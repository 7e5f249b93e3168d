// The USER string helpers (lstrcmp, wsprintf, Ansi*).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "windows.h"

namespace {

TEST(Strings, Compare) {
  struct {
    const char *a, *b;
    int cmp, cmpi;
  } cases[] = {
      {"TRUE", "TRUE", 0, 0},
      {"true", "TRUE", 1, 0},
      {"TRUE", "true", -1, 0},
      {"abc", "ABD", -1, -1},
      {"b", "A", 1, 1},
      {"", "a", -1, -1},
      {"Größe", "größe", -1, 0},
      {nullptr, "", 0, 0},
      {"Aaa", "aaa", -1, 0},
      {"aaa", "Aab", -1, -1},
      // Windows' own sort: punctuation, then bytes above 127, then digits, then letters.
      {"\xff", "a", -1, -1},
      {"\xff", "0", -1, -1},
      {"[..]", "0.wav", -1, -1},
      {"<none>", "[..]", -1, -1},
      {"_x", "a", -1, -1},
      {"9", "A", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp) << c.a << " " << c.b;
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi) << c.a << " " << c.b;
  }
}

TEST(Strings, Wsprintf) {
  char buffer[1100];
  struct {
    std::string result;
    const char* expected;
  } cases[] = {
      {(wsprintf(buffer, "%s-%d-%u", "x", -5, 7u), buffer), "x--5-7"},
      {(wsprintf(buffer, "%x %X %#x %#X", 255, 255, 255, 0), buffer), "ff FF 0xff 0"},
      {(wsprintf(buffer, "[%5d][%-5d][%05d][%-3s][%3s]", 42, 42, -42, "a", "abcd"), buffer),
       "[   42][42   ][-0042][a  ][abcd]"},
      {(wsprintf(buffer, "%ld %lu %lx %c%%", LONG(-70000), DWORD(4000000000u), DWORD(0xdeadbeef),
                 'Z'),
        buffer),
       "-70000 4000000000 deadbeef Z%"},
      {(wsprintf(buffer, "%.2s|%s|%q", "abc", (const char*)nullptr), buffer), "ab|(null)|%q"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);

  std::string big(2000, 'y');
  EXPECT_EQ(wsprintf(buffer, "%s", big.c_str()), 1023);
  EXPECT_EQ(strlen(buffer), 1023u);
}

TEST(Strings, AnsiHelpers) {
  char text[] = "Grüße, Welt";
  EXPECT_STREQ(AnsiUpper(text), "GRüßE, WELT");
  EXPECT_STREQ(AnsiLower(text), "grüße, welt");
  EXPECT_EQ(AnsiUpper((LPSTR)MAKEINTRESOURCE('q')), MAKEINTRESOURCE('Q')) << "one character";
  EXPECT_EQ(AnsiNext(text + 2), text + 4) << "ü is one character";
  EXPECT_EQ(AnsiNext(text + 11 + 2), text + 11 + 2) << "stays at the end";
  char path[] = "/home/\xe4pfel/a.wav";
  char copy[32];
  OemToAnsi(path, copy);
  EXPECT_STREQ(copy, path);
  AnsiToOem(copy, copy);
  EXPECT_STREQ(copy, path);
}

}  // namespace
