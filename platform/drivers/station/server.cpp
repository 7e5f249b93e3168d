// The slot's server: one thread accepts connections, checks each peer's user and cuts the
// byte streams into frames. Replies are written by whoever answers (the main thread).
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "drivers/station.h"
#include "drivers/station/io.h"

namespace win16::stationdrv {

namespace {

struct Peer {
  explicit Peer(int f) : fd(f) {}
  ~Peer() { close(fd); }
  int fd;
  std::mutex writing;
  FrameReader reader;
};

class UnixServer : public Server {
 public:
  UnixServer(int listenFd, RequestHandler handler)
      : listen_(listenFd), stop_(eventfd(0, EFD_CLOEXEC)), handler_(std::move(handler)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~UnixServer() override {
    uint64_t one = 1;
    ssize_t n = write(stop_, &one, sizeof one);
    (void)n;
    thread_.join();
    for (auto& peer : peers_) shutdown(peer->fd, SHUT_RDWR);  // pending replies fail fast
    close(listen_);
    close(stop_);
  }

 private:
  void Run() {
    std::vector<pollfd> fds;
    for (;;) {
      fds.assign({{stop_, POLLIN, 0}, {listen_, POLLIN, 0}});
      for (auto& peer : peers_) fds.push_back({peer->fd, POLLIN, 0});
      if (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[0].revents) return;
      for (size_t i = fds.size(); i-- > 2;)
        if (fds[i].revents && !ReadFrom(peers_[i - 2])) peers_.erase(peers_.begin() + long(i - 2));
      if (fds[1].revents & POLLIN) Accept();
    }
  }

  void Accept() {
    int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    unsigned uid;
    if (!PeerUid(fd, &uid) || !PeerAllowed(uid)) {
      close(fd);
      return;
    }
    timeval tv{2, 0};  // a peer that stops reading must not stall the main thread
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    peers_.push_back(std::make_shared<Peer>(fd));
  }

  // False when the peer is gone or spoke nonsense.
  bool ReadFrom(const std::shared_ptr<Peer>& peer) {
    char buf[4096];
    ssize_t n = recv(peer->fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) return false;
    peer->reader.Feed(std::string_view(buf, size_t(n)));
    std::string body;
    for (;;) {
      switch (peer->reader.Next(&body)) {
        case FrameReader::Result::NeedMore: return true;
        case FrameReader::Result::Bad: return false;
        case FrameReader::Result::Frame: break;
      }
      std::weak_ptr<Peer> weak = peer;
      handler_(std::move(body), [weak](const std::string& reply) {
        auto p = weak.lock();
        if (!p) return;
        std::lock_guard<std::mutex> hold(p->writing);
        if (reply.empty() || !SendAll(p->fd, EncodeFrame(reply))) shutdown(p->fd, SHUT_RDWR);
      });
    }
  }

  int listen_, stop_;
  RequestHandler handler_;
  std::vector<std::shared_ptr<Peer>> peers_;  // owned by the thread while it runs
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Server> Server::Listen(const std::string& path, RequestHandler handler,
                                       std::string* error) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    *error = path + ": path too long for a socket";
    return nullptr;
  }
  memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = std::string("socket: ") + strerror(errno);
    return nullptr;
  }
  unlink(path.c_str());  // a stale socket of a dead process
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
    *error = path + ": " + strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::make_unique<UnixServer>(fd, std::move(handler));
}

}  // namespace win16::stationdrv
