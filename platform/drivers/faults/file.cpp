// The "file:PATH" source: recorded kernel log lines or `journalctl -o json` lines in a file,
// read from its start and then followed as lines are appended (like tail -f). For tests, and
// for replaying a log. Only a regular file is read (a pipe or a device could block the opening
// or never end), a bounded piece at a time, so the reader always hears its stop.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "drivers/faults/sources.h"

namespace win16::faults {

namespace {

constexpr size_t kChunk = 1 << 20;
constexpr size_t kMaxLine = 64 * 1024;

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class FileSource : public ReaderThread {
 public:
  FileSource(Sink sink, std::string path, int inotify)
      : sink_(std::move(sink)), path_(std::move(path)), inotify_(inotify) {
    Start();
  }
  ~FileSource() override {
    Stop();
    if (fd_ >= 0) close(fd_);
    close(inotify_);
  }

 private:
  void Run(int stopFd) override {
    do {
      char events[4096];
      while (read(inotify_, events, sizeof events) > 0) {
      }
      while (ReadNewLines())
        if (!WaitReadable(-1, stopFd, 0)) return;
    } while (WaitReadable(inotify_, stopFd));
  }

  // True when there may be more to read at once.
  bool ReadNewLines() {
    struct stat named {
    }, opened{};
    if (fd_ >= 0 && stat(path_.c_str(), &named) == 0 && fstat(fd_, &opened) == 0 &&
        (named.st_ino != opened.st_ino || named.st_dev != opened.st_dev)) {
      close(fd_);  // replaced by a new file: read that one from its start
      fd_ = -1;
      offset_ = 0;
      partial_.clear();
    }
    if (fd_ < 0) fd_ = OpenRegular(path_);
    if (fd_ < 0) return false;
    struct stat st {};
    if (fstat(fd_, &st) == 0 && st.st_size < offset_) {  // truncated: start over
      offset_ = 0;
      partial_.clear();
    }
    char buffer[8192];
    for (size_t taken = 0; taken < kChunk; taken += sizeof buffer) {
      ssize_t n = pread(fd_, buffer, sizeof buffer, offset_);
      if (n <= 0) return false;
      offset_ += n;
      partial_.append(buffer, size_t(n));
      size_t start = 0;
      for (size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
        Line(std::string_view(partial_).substr(start, nl - start));
      partial_.erase(0, start);
      if (partial_.size() > kMaxLine) partial_.clear();  // no log line is that long
    }
    return true;
  }

  static int OpenRegular(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      close(fd);
      return -1;
    }
    return fd;
  }

  void Line(std::string_view line) {
    if (!line.empty() && line[0] == '{') {
      auto fields = ParseJournalJson(line);
      if (!fields) return;
      if (auto f = ParseJournalEntry(*fields)) Report(sink_, f->pid, f->interrupt, f->uid, "file");
      return;
    }
    if (auto f = ParseKernelLine(line)) Report(sink_, f->pid, f->interrupt, std::nullopt, "file");
  }

  Sink sink_;
  std::string path_;
  int inotify_;
  int fd_ = -1;
  off_t offset_ = 0;
  std::string partial_;
};

}  // namespace

std::unique_ptr<Source> OpenFileSource(const Sink& sink, const std::string& path) {
  int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify < 0) return nullptr;
  // Watching the directory sees the file appear, grow, and be replaced.
  if (inotify_add_watch(inotify, DirectoryOf(path).c_str(),
                        IN_MODIFY | IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
    close(inotify);
    return nullptr;
  }
  return std::make_unique<FileSource>(sink, path, inotify);
}

}  // namespace win16::faults
