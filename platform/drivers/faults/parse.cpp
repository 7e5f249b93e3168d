// Parsers of the crash records that the fault sources read: kernel log lines and journal
// entries. They see outside input, so they accept only what they recognise.
#include <charconv>
#include <csignal>

#include "drivers/faults.h"

namespace win16::faults {

namespace {

constexpr std::string_view kCoredumpMessageId = "fc2e22bc6ee647b6b90729ab34a250b1";

template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "6,812,4711,-;message" -> "message"; continuation lines (" KEY=value") have no message.
std::optional<std::string_view> StripPrefix(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (!line.empty() && IsDigit(line[0])) {
    size_t semi = line.find(';');
    size_t commas = 0;
    for (size_t i = 0; i < semi && semi != std::string_view::npos; ++i) commas += line[i] == ',';
    if (semi != std::string_view::npos && commas >= 3) return line.substr(semi + 1);
  }
  if (!line.empty() && line[0] == '[') {
    size_t close = line.find(']');
    if (close == std::string_view::npos) return line;
    std::string_view stamp = line.substr(1, close - 1);
    bool isStamp = !stamp.empty();
    for (char c : stamp) isStamp = isStamp && (IsDigit(c) || c == '.' || c == ' ');
    if (isStamp) {
      line.remove_prefix(close + 1);
      while (!line.empty() && line[0] == ' ') line.remove_prefix(1);
    }
  }
  return line;
}

// The pid in "comm[PID]" that ends right before `at`.
std::optional<int> PidBefore(std::string_view message, size_t at) {
  if (at == 0 || message[at - 1] != ']') return {};
  size_t open = message.rfind('[', at - 1);
  if (open == std::string_view::npos || open == 0) return {};
  auto pid = Number<int>(message.substr(open + 1, at - 2 - open));
  if (!pid || *pid <= 0) return {};
  return pid;
}

struct Pattern {
  std::string_view text;  // follows "comm[pid]"
  uint16_t interrupt;
};
constexpr Pattern kPatterns[] = {
    {": segfault at ", kProtectionFault},          {" general protection fault", kProtectionFault},
    {" general protection ip:", kProtectionFault}, {" trap divide error", kDivideError},
    {" trap invalid opcode", kInvalidOpcode},
};

}  // namespace

std::optional<uint16_t> InterruptOfSignal(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS: return kProtectionFault;
    case SIGFPE: return kDivideError;
    case SIGILL: return kInvalidOpcode;
    default: return {};
  }
}

std::optional<KernelFault> ParseKernelLine(std::string_view line) {
  auto message = StripPrefix(line);
  if (!message) return {};
  for (const Pattern& p : kPatterns) {
    for (size_t at = message->find(p.text); at != std::string_view::npos;
         at = message->find(p.text, at + 1)) {
      if (auto pid = PidBefore(*message, at)) return KernelFault{*pid, p.interrupt};
    }
  }
  return {};
}

std::optional<JournalFault> ParseJournalEntry(const JournalFields& fields) {
  auto field = [&](const char* name) -> std::optional<std::string_view> {
    auto it = fields.find(name);
    if (it == fields.end()) return {};
    return std::string_view(it->second);
  };
  auto signal = field("COREDUMP_SIGNAL");
  if (signal || field("MESSAGE_ID") == kCoredumpMessageId) {
    auto pidText = field("COREDUMP_PID");
    if (!signal || !pidText) return {};
    auto sig = Number<int>(*signal);
    int pid = Number<int>(*pidText).value_or(0);
    auto interrupt = sig ? InterruptOfSignal(*sig) : std::nullopt;
    if (pid <= 0 || !interrupt) return {};
    JournalFault fault{pid, *interrupt, {}};
    if (auto uid = field("COREDUMP_UID")) fault.uid = Number<unsigned>(*uid);
    if (!fault.uid) return {};  // whose crash it was is the one thing we must know
    return fault;
  }
  if (field("_TRANSPORT") == "kernel") {
    auto message = field("MESSAGE");
    if (!message) return {};
    if (auto k = ParseKernelLine(*message)) return JournalFault{k->pid, k->interrupt, {}};
  }
  return {};
}

}  // namespace win16::faults
