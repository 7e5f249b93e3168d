// The station's transport on its own: the private directory, slots, and the socket server
// with its peer check.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <thread>

#include "drivers/station.h"
#include "support/testenv.h"

using namespace win16::stationdrv;

namespace {

// A client exchange without a main loop: wait on the socket, then read.
Connection::Status Roundtrip(Connection& c, const std::string& body, std::string* reply) {
  if (!c.Send(body)) return Connection::Status::Failed;
  for (int i = 0; i < 200; ++i) {
    pollfd p{c.fd(), POLLIN, 0};
    poll(&p, 1, 25);
    auto status = c.Read(reply);
    if (status != Connection::Status::Pending) return status;
  }
  return Connection::Status::Pending;
}

// Answers "x" with "x!" from another thread, as the main thread would.
RequestHandler Echo() {
  return [](std::string body, ReplyFn reply) {
    std::thread([body, reply] { reply(body + "!"); }).detach();
  };
}

TEST(StationDirectory, OnlyAPrivateDirectoryOfThisUserIsAccepted) {
  testenv::TempDir tmp;
  std::string error;
  mkdir((tmp / "private").c_str(), 0700);
  mkdir((tmp / "open").c_str(), 0755);
  mkdir((tmp / "group").c_str(), 0770);
  chmod((tmp / "group").c_str(), 0770);
  symlink((tmp / "private").c_str(), (tmp / "link").c_str());
  testenv::WriteFile(tmp / "file", "");
  chmod((tmp / "file").c_str(), 0700);
  struct {
    const char* name;
    bool ok;
  } cases[] = {{"private", true}, {"open", false}, {"group", false},
               {"link", false},   {"file", false}, {"missing", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDirectory(tmp / c.name, &error), c.ok) << c.name << ": " << error;
  }
  if (getuid() == 0) {
    mkdir((tmp / "theirs").c_str(), 0700);
    ASSERT_EQ(chown((tmp / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(CheckDirectory(tmp / "theirs", &error));
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
  }
}

TEST(StationDirectory, MadeUnderTheRuntimeDirectoryAndRefusedWhenOpened) {
  testenv::TempDir tmp;
  testenv::ScopedEnv runtime("XDG_RUNTIME_DIR", tmp.path().c_str());
  std::string error;
  EXPECT_EQ(OpenDirectory(&error), tmp / "win16") << error;
  struct stat st;
  ASSERT_EQ(stat((tmp / "win16").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  chmod((tmp / "win16").c_str(), 0711);
  EXPECT_EQ(OpenDirectory(&error), "");
  EXPECT_NE(error.find("accessible to other users"), std::string::npos) << error;
}

TEST(StationDirectory, OnlyThisUserIsAPeer) {
  EXPECT_TRUE(PeerAllowed(getuid()));
  EXPECT_FALSE(PeerAllowed(getuid() + 1));
}

TEST(StationSlots, ClaimedInOrderAndFreedWithTheirHolder) {
  testenv::TempDir tmp;
  std::string error;
  auto first = Slot::Claim(tmp.path(), 3, Echo(), &error);
  auto second = Slot::Claim(tmp.path(), 3, Echo(), &error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->number(), 1u);
  EXPECT_EQ(second->number(), 2u);
  EXPECT_TRUE(SlotLive(tmp.path(), 1));
  EXPECT_FALSE(SlotLive(tmp.path(), 3));

  first.reset();
  EXPECT_FALSE(SlotLive(tmp.path(), 1));
  EXPECT_FALSE(testenv::FileExists(SocketPath(tmp.path(), 1)));
  auto third = Slot::Claim(tmp.path(), 3, Echo(), &error);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->number(), 1u);
  auto fourth = Slot::Claim(tmp.path(), 3, Echo(), &error);
  auto fifth = Slot::Claim(tmp.path(), 3, Echo(), &error);
  EXPECT_TRUE(fourth);
  EXPECT_FALSE(fifth);
}

TEST(StationSlots, AdvertsAreReadWhileTheHolderLives) {
  testenv::TempDir tmp;
  std::string error;
  auto slot = Slot::Claim(tmp.path(), 3, Echo(), &error);
  ASSERT_TRUE(slot) << error;
  EXPECT_EQ(Advert(tmp.path(), 1), "");
  ASSERT_TRUE(slot->Advertise("0110"));
  EXPECT_EQ(Advert(tmp.path(), 1), "0110");
  ASSERT_TRUE(slot->Advertise("01"));
  EXPECT_EQ(Advert(tmp.path(), 1), "01");
  slot.reset();
  EXPECT_EQ(Advert(tmp.path(), 1), "");  // the file keeps it, but nobody offers it now
  slot = Slot::Claim(tmp.path(), 3, Echo(), &error);
  EXPECT_EQ(Advert(tmp.path(), 1), "");  // nor does the next holder
}

TEST(StationSlots, ACrashedHolderLeavesAStaleSocketThatIsReplaced) {
  testenv::TempDir tmp;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  if (child == 0) {
    std::string error;
    auto slot = Slot::Claim(tmp.path(), 3, Echo(), &error);
    char c = slot ? char('0' + slot->number()) : 'x';
    ssize_t n = write(pipeFds[1], &c, 1);
    (void)n;
    pause();
    _exit(0);
  }
  char got = 0;
  ASSERT_EQ(read(pipeFds[0], &got, 1), 1);
  EXPECT_EQ(got, '1');
  EXPECT_TRUE(SlotLive(tmp.path(), 1));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(SlotLive(tmp.path(), 1));
  EXPECT_TRUE(testenv::FileExists(SocketPath(tmp.path(), 1)));
  EXPECT_FALSE(Connection::Open(SocketPath(tmp.path(), 1)));

  std::string error;
  auto slot = Slot::Claim(tmp.path(), 3, Echo(), &error);
  ASSERT_TRUE(slot) << error;
  EXPECT_EQ(slot->number(), 1u);
  auto c = Connection::Open(SocketPath(tmp.path(), 1));
  ASSERT_TRUE(c);
  std::string reply;
  EXPECT_EQ(Roundtrip(*c, "hi", &reply), Connection::Status::Frame);
  EXPECT_EQ(reply, "hi!");
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(StationServer, AnswersEachFrameAndDropsNonsense) {
  testenv::TempDir tmp;
  std::string error;
  std::atomic<int> seen{0};
  auto server = Server::Listen(
      tmp / "s.sock",
      [&](std::string body, ReplyFn reply) {
        ++seen;
        reply(body == "close" ? std::string() : body + "!");
      },
      &error);
  ASSERT_TRUE(server) << error;

  auto c = Connection::Open(tmp / "s.sock");
  ASSERT_TRUE(c);
  std::string reply;
  for (const char* body : {"a", "bb", ""}) {
    ASSERT_EQ(Roundtrip(*c, body, &reply), Connection::Status::Frame);
    EXPECT_EQ(reply, std::string(body) + "!");
  }
  EXPECT_EQ(Roundtrip(*c, "close", &reply), Connection::Status::Failed);

  // A length over the limit ends the connection without reaching the handler.
  auto d = Connection::Open(tmp / "s.sock");
  ASSERT_TRUE(d);
  int before = seen;
  uint32_t huge = uint32_t(kMaxFrameBody + 1);
  ASSERT_EQ(write(d->fd(), &huge, 4), 4);
  pollfd p{d->fd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  EXPECT_EQ(d->Read(&reply), Connection::Status::Failed);
  EXPECT_EQ(seen, before);
  EXPECT_FALSE(d->Send(std::string(kMaxFrameBody + 1, 'x')));

  // The server still serves others.
  auto e = Connection::Open(tmp / "s.sock");
  ASSERT_TRUE(e);
  EXPECT_EQ(Roundtrip(*e, "again", &reply), Connection::Status::Frame);
}

TEST(StationServer, RefusesAPeerOfAnotherUser) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  testenv::TempDir tmp;
  chmod(tmp.path().c_str(), 0755);
  std::string error;
  std::atomic<int> seen{0};
  auto server = Server::Listen(
      tmp / "s.sock",
      [&](std::string body, ReplyFn reply) {
        ++seen;
        reply(body);
      },
      &error);
  ASSERT_TRUE(server) << error;
  chmod((tmp / "s.sock").c_str(), 0777);

  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
    auto c = Connection::Open(tmp / "s.sock");  // refuses a root server, so go below it
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", (tmp / "s.sock").c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(11);
    std::string frame = EncodeFrame("hello");
    ssize_t n = send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    (void)n;
    char buf[16];
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 5000);
    _exit(c ? 12 : read(fd, buf, sizeof buf) <= 0 ? 0 : 13);  // closed without an answer
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(seen, 0);
}

}  // namespace
