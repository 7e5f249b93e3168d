// The fault driver contract: where crash notifications come from. A source watches one place
// (this process's own fault signals, the systemd journal, the kernel log, a recorded file) and
// hands each crash it sees, as an interrupt number, to the sink. TOOLHELP is the only user.
// The shape every driver follows is in drivers/driver.h: here each source is a driver whose
// bootstrap starts it and returns the running source.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::faults {

// Interrupt numbers as TOOLHELP reports them.
constexpr uint16_t kDivideError = 0;
constexpr uint16_t kInvalidOpcode = 6;
constexpr uint16_t kProtectionFault = 13;

struct Fault {
  int pid = 0;  // the crashed process; 0 when the record names none
  uint16_t interrupt = 0;
  std::string source;  // "self", "journal", "kmsg", "file"
  // Set by the self source when a thread of ours faulted: call once the callbacks have run,
  // so the dying thread may go on.
  std::function<void()> done;
};

struct Sink {
  // Reader threads: queue a fault for the main thread.
  std::function<void(Fault)> post;
  // The main thread itself faulted and can no longer turn its loop: run the callbacks here and
  // now, inside the signal handler.
  void (*now)(uint16_t interrupt) = nullptr;
  // This process faulted (any thread): called first, inside the signal handler, so it must be
  // safe there. May be left out.
  void (*announce)(uint16_t interrupt) = nullptr;
};

// A running source; destroying it stops its thread and restores what it changed.
class Source {
 public:
  virtual ~Source() = default;
};

struct FaultDriver {
  const char* name = nullptr;
  // Starts watching; `arg` is what follows "name:" ("file:PATH"). Null when its place cannot
  // be watched here.
  std::unique_ptr<Source> (*bootstrap)(const Sink& sink, const std::string& arg) = nullptr;
};

extern const FaultDriver kSelfFaults;
extern const FaultDriver kJournalFaults;
extern const FaultDriver kKmsgFaults;
extern const FaultDriver kFileFaults;

// Opens the sources named by `names`: a comma list of "self", "journal", "kmsg", "none", or
// "file:PATH"; NULL or empty means all of self, journal and kmsg. A source that cannot be opened
// is skipped quietly. Sources of other processes report processes of this user and processes
// already gone whose record names no user, never this process; one crash may come through
// several sources (the journal and the kernel log), and the caller tells it once.
std::vector<std::unique_ptr<Source>> OpenSources(const char* names, Sink sink);

// --- Parsers of outside input (pure; fuzzed) ---

// The interrupt of a fault signal: SIGSEGV/SIGBUS 13, SIGFPE 0, SIGILL 6; nullopt otherwise.
std::optional<uint16_t> InterruptOfSignal(int signal);

struct KernelFault {
  int pid = 0;
  uint16_t interrupt = 0;
};
// One kernel log line, in the form of /dev/kmsg ("6,812,4711,-;msg"), dmesg ("[  12.5] msg") or
// the bare message: "comm[pid]: segfault at ...", "traps: comm[pid] general protection fault ...",
// "... trap divide error ...", "... trap invalid opcode ...".
std::optional<KernelFault> ParseKernelLine(std::string_view line);

// A journal entry's fields, as sd_journal gives them or as `journalctl -o json` prints them.
using JournalFields = std::map<std::string, std::string>;
// Parses one line of `journalctl -o json` (a flat object; non-string values are skipped).
std::optional<JournalFields> ParseJournalJson(std::string_view line);

struct JournalFault {
  int pid = 0;
  uint16_t interrupt = 0;
  std::optional<unsigned> uid;  // known for coredump records; kernel lines need a look in /proc
};
// A coredump record (COREDUMP_SIGNAL, COREDUMP_PID, COREDUMP_UID) or a kernel-transport entry
// whose MESSAGE is a fault line.
std::optional<JournalFault> ParseJournalEntry(const JournalFields& fields);

}  // namespace win16::faults
