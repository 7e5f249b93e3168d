// The "kmsg" source: the kernel's fault lines from /dev/kmsg, from now on. Reading it needs
// permission (kernel.dmesg_restrict); without it the source is skipped.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "drivers/faults/sources.h"

namespace win16::faults {

namespace {

class KmsgSource : public ReaderThread {
 public:
  KmsgSource(Sink sink, int fd) : sink_(std::move(sink)), fd_(fd) { Start(); }
  ~KmsgSource() override {
    Stop();
    close(fd_);
  }

 private:
  void Run(int stopFd) override {
    char record[8192];
    while (WaitReadable(fd_, stopFd)) {
      // One read returns one record; EPIPE means records were overwritten before we read them.
      ssize_t n = read(fd_, record, sizeof record - 1);
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR || errno == EPIPE) continue;
        return;
      }
      if (auto fault = ParseKernelLine(std::string_view(record, size_t(n))))
        Report(sink_, fault->pid, fault->interrupt, std::nullopt, "kmsg");
    }
  }

  Sink sink_;
  int fd_;
};

}  // namespace

std::unique_ptr<Source> OpenKmsgSource(const Sink& sink) {
  // The permission to read the kernel log (kernel.dmesg_restrict) is checked by open itself.
  int fd = open("/dev/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  lseek(fd, 0, SEEK_END);  // only crashes from now on
  return std::make_unique<KmsgSource>(sink, fd);
}

}  // namespace win16::faults
