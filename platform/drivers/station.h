// The window station's transport: a per-user directory of slot locks and Unix sockets. The
// driver moves whole frames (a length, then a body of at most kMaxFrameBody bytes); what the
// bodies mean is the station core's business. The core reaches it through StationDriver (the
// shape every driver follows is in drivers/driver.h); Slot and Connection are its handles.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win16::stationdrv {

constexpr size_t kMaxFrameBody = 64 * 1024;

// The station directory ($XDG_RUNTIME_DIR/win16, else /tmp/win16-UID), created mode 0700 when
// missing. Empty, with *error set, when it cannot be made or is not private to this user.
std::string OpenDirectory(std::string* error);
// A directory is acceptable when it is a real directory (not a link), owned by this user, and
// nobody else may enter, read or write it.
bool CheckDirectory(const std::string& dir, std::string* error);
// Only peers running as this user are served.
bool PeerAllowed(unsigned peerUid);
std::string SocketPath(const std::string& dir, unsigned slot);

// Splits a byte stream into frame bodies. A frame whose declared length is over the limit
// poisons the stream: the connection is dropped.
class FrameReader {
 public:
  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  enum class Result { Frame, NeedMore, Bad };
  Result Next(std::string* body);

 private:
  std::string buffer_;
  size_t used_ = 0;
};
std::string EncodeFrame(std::string_view body);

// Answers the frames of one request. Runs on the driver thread; `reply` may be called later
// from any thread, exactly once (an empty body closes the connection instead of answering).
using ReplyFn = std::function<void(const std::string& body)>;
using RequestHandler = std::function<void(std::string body, ReplyFn reply)>;

// A socket that accepts connections and reads frames on its own thread, checking each peer.
class Server {
 public:
  virtual ~Server() = default;
  // Listens on `path`, replacing a stale socket file there.
  static std::unique_ptr<Server> Listen(const std::string& path, RequestHandler handler,
                                        std::string* error);
};

// This process's place in the station: the slot lock (held for the process's life, so a crash
// frees it) and the slot's server.
class Slot {
 public:
  ~Slot();
  // Takes the first free slot of 1..maxSlots in `dir`; null when all are taken.
  static std::unique_ptr<Slot> Claim(const std::string& dir, unsigned maxSlots,
                                     RequestHandler handler, std::string* error);
  unsigned number() const { return number_; }
  // Replaces the short text others read with Advert (what this process offers).
  bool Advertise(const std::string& text);
  // Replaces the text others read with Will once this process is gone.
  bool WriteWill(const std::string& text);

 private:
  Slot() = default;
  unsigned number_ = 0;
  int lockFd_ = -1;
  std::string socketPath_, willPath_;
  std::unique_ptr<Server> server_;
};

// Whether some process holds the lock of `slot` (without taking it).
bool SlotLive(const std::string& dir, unsigned slot);
// What the holder of `slot` advertises; empty when nothing (or nobody holds it).
std::string Advert(const std::string& dir, unsigned slot);
// What the last holder of `slot` wrote with WriteWill (at most 64 KB); empty when nothing.
std::string Will(const std::string& dir, unsigned slot);

// Sees processes leave the station: a slot's holder ends (however it ends) when the kernel
// closes its lock file. The caller waits on fd() and calls Read, which gives the slots whose
// lock was closed since (whoever holds them now): every slot up to `maxSlots` when it lost track.
class DepartureWatch {
 public:
  ~DepartureWatch();
  static std::unique_ptr<DepartureWatch> Open(const std::string& dir, unsigned maxSlots);
  int fd() const { return fd_; }
  std::vector<unsigned> Read();

 private:
  DepartureWatch() = default;
  int fd_ = -1;
  unsigned maxSlots_ = 0;
};

// Sends one prepared frame to the server at `path` and closes without waiting for an answer.
// Only system calls on what the caller gives: safe in a signal handler.
void SendAndForget(const char* path, const char* frame, size_t size);

// One client connection. The caller waits on fd() (with its own loop, so it can keep serving
// while it waits) and calls Read until it gives a frame or fails.
class Connection {
 public:
  ~Connection();
  // Connects to `path`; null when nobody listens there or the listener is another user.
  static std::unique_ptr<Connection> Open(const std::string& path);
  bool Send(std::string_view body);
  int fd() const { return fd_; }
  enum class Status { Frame, Pending, Failed };
  Status Read(std::string* body);

 private:
  Connection() = default;
  int fd_ = -1;
  FrameReader reader_;
};

// Operations a driver leaves out do nothing (the station core fills them in; see Completed).
struct StationDriver {
  const char* name = nullptr;
  // The station directory, made ready (OpenDirectory). Empty, with *error set, when this
  // driver cannot run here.
  std::string (*bootstrap)(std::string* error) = nullptr;
  // This process's slot in `dir` (Slot::Claim); null when all are taken.
  std::unique_ptr<Slot> (*claim)(const std::string& dir, unsigned maxSlots, RequestHandler handler,
                                 std::string* error) = nullptr;
  bool (*slot_live)(const std::string& dir, unsigned slot) = nullptr;
  std::string (*advert)(const std::string& dir, unsigned slot) = nullptr;
  // A connection to the holder of `slot`; null when nobody of this user listens there.
  std::unique_ptr<Connection> (*connect)(const std::string& dir, unsigned slot) = nullptr;
  std::string (*will)(const std::string& dir, unsigned slot) = nullptr;
  // Null when departures cannot be watched here.
  std::unique_ptr<DepartureWatch> (*watch_departures)(const std::string& dir,
                                                      unsigned maxSlots) = nullptr;
  // Where send_and_forget reaches the holder of `slot`, worked out ahead of a fault.
  std::string (*address)(const std::string& dir, unsigned slot) = nullptr;
  // Safe in a signal handler (see SendAndForget).
  void (*send_and_forget)(const char* address, const char* frame, size_t size) = nullptr;
};

// The station core's choice. Every operation is there.
const StationDriver& Station();
// `driver` with each operation it left out doing nothing.
StationDriver Completed(const StationDriver& driver);

// Unix sockets and slot locks in a per-user directory.
extern const StationDriver kUnixStation;

}  // namespace win16::stationdrv
