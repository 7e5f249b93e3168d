// A client connection to another slot's server. The socket never blocks: a server that stopped
// accepting (its process hangs) must not hold the caller.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>

#include "drivers/station.h"
#include "drivers/station/io.h"

namespace win16::stationdrv {

namespace {
constexpr int kConnectAttempts = 20;
constexpr int kSendTimeoutMs = 1000;
}  // namespace

std::unique_ptr<Connection> Connection::Open(const std::string& path) {
  sockaddr_un addr;
  if (!UnixAddress(path.c_str(), &addr)) return nullptr;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  std::unique_ptr<Connection> c(new Connection);
  c->fd_ = fd;
  // A full backlog answers EAGAIN; a busy server takes us a moment later, a hung one never.
  for (int attempt = 0;; ++attempt) {
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
    if (errno != EAGAIN || attempt == kConnectAttempts) return nullptr;
    poll(nullptr, 0, 10);
  }
  if (!PeerTrusted(fd)) return nullptr;
  return c;
}

void SendAndForget(const char* path, const char* frame, size_t size) {
  sockaddr_un addr;
  if (!UnixAddress(path, &addr)) return;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && PeerTrusted(fd)) {
    // The server still reads what was sent after we close.
    ssize_t n = send(fd, frame, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    (void)n;
  }
  close(fd);
}

Connection::~Connection() {
  if (fd_ >= 0) close(fd_);
}

bool Connection::Send(std::string_view body) {
  if (body.size() > kMaxFrameBody) return false;
  std::string frame = EncodeFrame(body);
  std::string_view rest = frame;
  while (!rest.empty()) {
    ssize_t n = send(fd_, rest.data(), rest.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      rest.remove_prefix(size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd p{fd_, POLLOUT, 0};
    if (n == 0 || errno != EAGAIN || poll(&p, 1, kSendTimeoutMs) != 1) return false;
  }
  return true;
}

Connection::Status Connection::Read(std::string* body) {
  for (;;) {
    switch (reader_.Next(body)) {
      case FrameReader::Result::Frame: return Status::Frame;
      case FrameReader::Result::Bad: return Status::Failed;
      case FrameReader::Result::NeedMore: break;
    }
    char buf[4096];
    ssize_t n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Status::Pending;
    if (n <= 0) return Status::Failed;
    reader_.Feed(std::string_view(buf, size_t(n)));
  }
}

}  // namespace win16::stationdrv
