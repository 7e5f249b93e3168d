// The slot's server: one thread accepts connections, checks each peer's user and cuts the
// byte streams into frames. Replies are queued by whoever answers (the main thread) and written
// without blocking; what the socket does not take at once, this thread writes when it can.
//
// No peer may hold the others up: connections are capped (the longest idle one makes room for
// a new one), a peer is read only while few of its requests are unanswered and its replies are
// being read, and one that lets too much pile up is dropped.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "drivers/host.h"
#include "drivers/station.h"
#include "drivers/station/io.h"

namespace win16::stationdrv {

namespace {

constexpr size_t kMaxPeers = 64;
constexpr unsigned kMaxInFlight = 4;
constexpr size_t kMaxQueued = 4 * (kMaxFrameBody + 4);
// Out of descriptors and nobody to let go: wait this long before accepting again.
constexpr int kAcceptBackoffMs = 200;

// Wakes the server thread when a reply was queued; shared with the replies, which may outlive
// the server.
struct Waker {
  Waker() : fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~Waker() { close(fd); }
  void Wake() const {
    uint64_t one = 1;
    ssize_t n = write(fd, &one, sizeof one);
    (void)n;
  }
  void Drain() const {
    uint64_t count;
    ssize_t n = read(fd, &count, sizeof count);
    (void)n;
  }
  int fd;
};

struct Peer {
  explicit Peer(int f) : fd(f), lastActive(host::MonotonicMs()) {}
  ~Peer() { close(fd); }
  int fd;
  FrameReader reader;   // server thread only
  uint64_t lastActive;  // server thread only
  std::mutex lock;      // guards what follows
  std::string out;      // reply bytes the socket has not taken yet
  unsigned inFlight = 0;
  bool dropped = false;

  // Writes what the socket takes now; false when the peer is gone. Called with `lock` held.
  bool Flush() {
    while (!out.empty()) {
      ssize_t n = send(fd, out.data(), out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno == EAGAIN;
      out.erase(0, size_t(n));
    }
    return true;
  }
};

class UnixServer : public Server {
 public:
  UnixServer(int listenFd, RequestHandler handler)
      : listen_(listenFd),
        stop_(eventfd(0, EFD_CLOEXEC)),
        waker_(std::make_shared<Waker>()),
        handler_(std::move(handler)) {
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
    uint64_t acceptAfter = 0;
    for (;;) {
      uint64_t now = host::MonotonicMs();
      bool accepting = now >= acceptAfter;
      fds.assign(
          {{stop_, POLLIN, 0}, {waker_->fd, POLLIN, 0}, {accepting ? listen_ : -1, POLLIN, 0}});
      for (auto& peer : peers_) fds.push_back({peer->fd, Interest(*peer), 0});
      int timeout = accepting ? -1 : int(acceptAfter - now);
      if (poll(fds.data(), fds.size(), timeout) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[0].revents) return;
      if (fds[1].revents) waker_->Drain();
      for (size_t i = fds.size(); i-- > 3;)
        if (!Serve(peers_[i - 3], fds[i].revents)) peers_.erase(peers_.begin() + long(i - 3));
      if ((fds[2].revents & POLLIN) && !Accept())
        acceptAfter = host::MonotonicMs() + kAcceptBackoffMs;
    }
  }

  // Read a peer only while it keeps up with its answers.
  static short Interest(Peer& peer) {
    std::lock_guard<std::mutex> hold(peer.lock);
    short events = 0;
    if (peer.inFlight < kMaxInFlight && peer.out.empty()) events |= POLLIN;
    if (!peer.out.empty()) events |= POLLOUT;
    return events;
  }

  // False when the peer is to be dropped.
  bool Serve(const std::shared_ptr<Peer>& peer, short revents) {
    {
      std::lock_guard<std::mutex> hold(peer->lock);
      if (peer->dropped || ((revents & POLLOUT) && !peer->Flush())) return false;
    }
    if (revents & POLLIN) {
      if (!ReadFrom(*peer)) return false;
      peer->lastActive = host::MonotonicMs();
    } else if (revents & (POLLHUP | POLLERR)) {
      return false;
    }
    return Dispatch(peer);
  }

  // False when the peer is gone.
  static bool ReadFrom(Peer& peer) {
    char buf[4096];
    ssize_t n = recv(peer.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) return false;
    peer.reader.Feed(std::string_view(buf, size_t(n)));
    return true;
  }

  // Hands the peer's complete frames to the handler while it may have more in flight; false
  // when it spoke nonsense.
  bool Dispatch(const std::shared_ptr<Peer>& peer) {
    std::string body;
    for (;;) {
      {
        std::lock_guard<std::mutex> hold(peer->lock);
        if (peer->inFlight >= kMaxInFlight || !peer->out.empty()) return true;
      }
      switch (peer->reader.Next(&body)) {
        case FrameReader::Result::NeedMore: return true;
        case FrameReader::Result::Bad: return false;
        case FrameReader::Result::Frame: break;
      }
      {
        std::lock_guard<std::mutex> hold(peer->lock);
        ++peer->inFlight;
      }
      std::weak_ptr<Peer> weak = peer;
      handler_(std::move(body), [weak, waker = waker_](const std::string& reply) {
        auto p = weak.lock();
        if (!p) return;
        {
          std::lock_guard<std::mutex> hold(p->lock);
          if (p->inFlight) --p->inFlight;
          if (reply.empty() || p->out.size() + reply.size() + 4 > kMaxQueued) {
            p->dropped = true;
          } else {
            p->out += EncodeFrame(reply);
            if (!p->Flush()) p->dropped = true;
          }
        }
        waker->Wake();
      });
    }
  }

  // Makes room by dropping the peer idle longest (nothing asked, nothing owed); false when
  // every peer is busy.
  bool DropIdlest() {
    auto idlest = peers_.end();
    for (auto it = peers_.begin(); it != peers_.end(); ++it) {
      std::lock_guard<std::mutex> hold((*it)->lock);
      if ((*it)->inFlight || !(*it)->out.empty()) continue;
      if (idlest == peers_.end() || (*it)->lastActive < (*idlest)->lastActive) idlest = it;
    }
    if (idlest == peers_.end()) return false;
    peers_.erase(idlest);
    return true;
  }

  // False when no connection can be taken now (out of descriptors, or every peer busy).
  bool Accept() {
    int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM) return true;
      return DropIdlest();
    }
    if (!PeerTrusted(fd)) {
      close(fd);
      return true;
    }
    if (peers_.size() >= kMaxPeers && !DropIdlest()) {
      close(fd);
      return false;
    }
    peers_.push_back(std::make_shared<Peer>(fd));
    return true;
  }

  int listen_, stop_;
  std::shared_ptr<Waker> waker_;
  RequestHandler handler_;
  std::vector<std::shared_ptr<Peer>> peers_;  // owned by the thread while it runs
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Server> Server::Listen(const std::string& path, RequestHandler handler,
                                       std::string* error) {
  sockaddr_un addr;
  if (!UnixAddress(path.c_str(), &addr)) {
    *error = path + ": path too long for a socket";
    return nullptr;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    *error = std::string("socket: ") + strerror(errno);
    return nullptr;
  }
  unlink(path.c_str());  // a stale socket of a dead process
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
    *error = path + ": " + strerror(errno);
    close(fd);
    return nullptr;
  }
  return std::make_unique<UnixServer>(fd, std::move(handler));
}

}  // namespace win16::stationdrv
