// RegisterWindowMessage: private message numbers agreed on by name.
#include <map>
#include <string>

#include "kernel/nocase.h"
#include "win16/user.h"

namespace {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return win16::CompareNoCase(a.c_str(), b.c_str()) < 0;
  }
};

}  // namespace

UINT WINAPI RegisterWindowMessage(LPCSTR name) {
  static std::map<std::string, UINT, NoCase> numbers;
  static unsigned next = 0xC000;
  if (!name || !*name) return 0;
  auto it = numbers.find(name);
  if (it != numbers.end()) return it->second;
  if (next > 0xFFFF) return 0;
  return numbers[name] = UINT(next++);
}
