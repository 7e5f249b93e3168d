// A client connection to another slot's server.
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "drivers/station.h"
#include "drivers/station/io.h"

namespace win16::stationdrv {

std::unique_ptr<Connection> Connection::Open(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return nullptr;
  memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  std::unique_ptr<Connection> c(new Connection);
  c->fd_ = fd;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return nullptr;
  unsigned uid;
  if (!PeerUid(fd, &uid) || !PeerAllowed(uid)) return nullptr;
  return c;
}

Connection::~Connection() {
  if (fd_ >= 0) close(fd_);
}

bool Connection::Send(std::string_view body) {
  if (body.size() > kMaxFrameBody) return false;
  return SendAll(fd_, EncodeFrame(body));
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
