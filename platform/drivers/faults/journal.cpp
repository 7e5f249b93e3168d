// The "journal" source: crash records of the systemd journal, from now on. systemd-coredump
// writes one record per crash with the signal, pid and uid of the process (an ordinary user can
// read those of their own programs); the kernel's fault lines arrive through the kernel transport
// where the journal may be read that far.
#include <systemd/sd-journal.h>

#include "drivers/faults/sources.h"

namespace win16::faults {

namespace {

constexpr const char* kFields[] = {"MESSAGE_ID",   "COREDUMP_SIGNAL", "COREDUMP_PID",
                                   "COREDUMP_UID", "_TRANSPORT",      "MESSAGE"};

class JournalSource : public ReaderThread {
 public:
  JournalSource(Sink sink, sd_journal* journal, int fd)
      : sink_(std::move(sink)), journal_(journal), fd_(fd) {
    Start();
  }
  ~JournalSource() override {
    Stop();
    sd_journal_close(journal_);
  }

 private:
  void Run(int stopFd) override {
    for (;;) {
      while (sd_journal_next(journal_) > 0) Entry();
      int timeout = -1;
      uint64_t usec;
      if (sd_journal_get_timeout(journal_, &usec) >= 0 && usec != uint64_t(-1)) timeout = 1000;
      if (!WaitReadable(fd_, stopFd, timeout)) return;
      if (sd_journal_process(journal_) < 0) return;
    }
  }

  void Entry() {
    JournalFields fields;
    for (const char* name : kFields) {
      const void* data;
      size_t length;
      if (sd_journal_get_data(journal_, name, &data, &length) < 0) continue;
      std::string_view item(static_cast<const char*>(data), length);
      size_t eq = item.find('=');
      if (eq != std::string_view::npos) fields[name] = std::string(item.substr(eq + 1));
    }
    if (auto fault = ParseJournalEntry(fields))
      Report(sink_, fault->pid, fault->interrupt, fault->uid, "journal");
  }

  Sink sink_;
  sd_journal* journal_;
  int fd_;
};

}  // namespace

std::unique_ptr<Source> OpenJournalSource(const Sink& sink) {
  sd_journal* journal = nullptr;
  if (sd_journal_open(&journal, SD_JOURNAL_LOCAL_ONLY) < 0) return nullptr;
  bool ok = sd_journal_add_match(journal, "MESSAGE_ID=fc2e22bc6ee647b6b90729ab34a250b1", 0) >= 0 &&
            sd_journal_add_disjunction(journal) >= 0 &&
            sd_journal_add_match(journal, "_TRANSPORT=kernel", 0) >= 0 &&
            sd_journal_seek_tail(journal) >= 0;
  // After seeking to the tail, stepping back once and forward leaves us past the last entry.
  if (ok && sd_journal_previous(journal) >= 0) {
    int fd = sd_journal_get_fd(journal);
    if (fd >= 0) return std::make_unique<JournalSource>(sink, journal, fd);
  }
  sd_journal_close(journal);
  return nullptr;
}

}  // namespace win16::faults
