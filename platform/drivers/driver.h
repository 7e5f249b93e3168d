// What every driver kind shares (docs/drivers.md): a driver is a struct of named operations,
// filled with designated initializers, that starts with its `name` and its `bootstrap`. The core
// copies the chosen driver and fills each operation it left out with a do-nothing default, so
// no caller ever tests for a missing one; drivers of a kind are chosen by name from one table.
#pragma once
#include <cstdio>
#include <span>
#include <string>

namespace win16::drv {

// A choice as an environment variable gives it: "name" or "name:argument".
struct DriverChoice {
  std::string name;
  std::string arg;
};
inline DriverChoice ParseDriverChoice(const char* value, const char* byDefault) {
  DriverChoice choice{value && *value ? value : byDefault, ""};
  if (size_t colon = choice.name.find(':'); colon != std::string::npos) {
    choice.arg = choice.name.substr(colon + 1);
    choice.name.resize(colon);
  }
  return choice;
}

// The driver of `table` called `name`; null when none is.
template <typename Driver>
const Driver* FindDriver(std::span<const Driver* const> table, const std::string& name) {
  for (const Driver* d : table)
    if (name == d->name) return d;
  return nullptr;
}

// Gives an operation left out its default.
template <typename Op, typename Default>
void FillDefault(Op& op, Default fallback) {
  if (!op) op = fallback;
}

// One line on stderr about the choice (a driver standing in for the one asked for).
inline void SayChoice(const std::string& line) {
  std::fprintf(stderr, "win16: %s\n", line.c_str());
}

}  // namespace win16::drv
