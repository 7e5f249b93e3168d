// win16-synth: the synthesizer's own process. The runtime starts it at the first MIDI open so
// that FluidSynth, glib and the SoundFont never enter the program's process; it loads the
// FluidSynth driver (libwin16_midi.so beside this executable), renders the open song ahead
// into the shared ring, and exits when the runtime goes (its socket closes, or the parent dies)
// or when no song has been open for the keep time.
//   win16-synth SOUNDFONT KEEP_MS PARENT_PID      (descriptors: see synth_channel.h)
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/midi.h"
#include "drivers/midi/synth_channel.h"

using namespace win16::drv;
using synth::Message;
using synth::Op;
using synth::Ring;

namespace {

std::string g_font;
const MidiDriver* g_driver = nullptr;
Ring* g_ring = nullptr;
MidiSong* g_song = nullptr;
bool g_over = false;  // the song rendered its last frame

std::string FontPath() { return g_font; }

std::string OwnDirectory() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string dir(path, size_t(n));
  return dir.substr(0, dir.find_last_of('/'));
}

bool LoadDriver() {
  std::string library = OwnDirectory() + "/libwin16_midi.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    fprintf(stderr, "win16-synth: %s\n", dlerror());
    return false;
  }
  using Entry = const MidiDriver* (*)(std::string(*)());
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "win16_midi_driver"));
  g_driver = entry ? entry(FontPath) : nullptr;
  return g_driver != nullptr;
}

bool MapRing() {
  struct stat st {};
  if (fstat(synth::kRingFd, &st) != 0 || size_t(st.st_size) != sizeof(Ring)) return false;
  void* at = mmap(nullptr, sizeof(Ring), PROT_READ | PROT_WRITE, MAP_SHARED, synth::kRingFd, 0);
  if (at == MAP_FAILED) return false;
  g_ring = static_cast<Ring*>(at);
  return true;
}

void Reply(Op op, uint32_t seq) {
  Message m{.op = op, .seq = seq, .rate = 0, .tick = 0, .size = 0};
  send(synth::kSocketFd, &m, sizeof m, MSG_NOSIGNAL);
}

// One chunk into the ring; the song's end leaves fewer frames and marks the ring.
void RenderChunk() {
  uint64_t w = g_ring->written.load(std::memory_order_relaxed);
  float* out = g_ring->samples + (w % Ring::kFrames) * 2;
  size_t n = g_driver->render(g_song, out, Ring::kChunk);
  g_ring->written.store(w + n, std::memory_order_release);
  if (n < Ring::kChunk) {
    g_over = true;
    g_ring->ended.store(1, std::memory_order_release);
  }
}

// Nothing renders on the runtime's side while it waits for this reply.
void StartRendering(uint32_t seq) {
  g_ring->Reset();
  g_over = false;
  while (!g_over && g_ring->written.load() < Ring::kFirst) RenderChunk();
  Reply(Op::Ready, seq);
}

void CloseSong() {
  if (g_song) g_driver->close(g_song);
  g_song = nullptr;
  g_over = false;
}

// The file arrives as a memfd sealed against shrinking (which would fault our reading) whose
// size must be the one announced.
bool ReadSong(int fd, uint64_t size, std::vector<uint8_t>* smf) {
  struct stat st {};
  int seals = fcntl(fd, F_GET_SEALS);
  if (size == 0 || size > kMaxMidiFile || fstat(fd, &st) != 0 || uint64_t(st.st_size) != size ||
      seals < 0 || !(seals & F_SEAL_SHRINK))
    return false;
  void* at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (at == MAP_FAILED) return false;
  smf->assign(static_cast<uint8_t*>(at), static_cast<uint8_t*>(at) + size);
  munmap(at, size);
  return true;
}

void Open(const Message& m, int fd) {
  CloseSong();
  std::vector<uint8_t> smf;
  bool whole = fd >= 0 && ReadSong(fd, m.size, &smf);
  if (fd >= 0) close(fd);
  if (whole && m.rate >= 8000 && m.rate <= 192000)
    g_song = g_driver->open(smf, int(m.rate), m.tick);
  if (!g_song) return Reply(Op::Failed, m.seq);
  StartRendering(m.seq);
}

void Seek(const Message& m) {
  if (!g_song) return Reply(Op::Failed, m.seq);
  g_driver->seek(g_song, m.tick);
  StartRendering(m.seq);
}

// One request; false when the runtime has gone.
bool Serve() {
  Message m{};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  iovec io{&m, sizeof m};
  msghdr header{};
  header.msg_iov = &io;
  header.msg_iovlen = 1;
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  ssize_t n = recvmsg(synth::kSocketFd, &header, MSG_CMSG_CLOEXEC);
  if (n <= 0) return n < 0 && errno == EINTR;
  int fd = -1;
  for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c))
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS &&
        c->cmsg_len == CMSG_LEN(sizeof(int)))
      memcpy(&fd, CMSG_DATA(c), sizeof fd);
  if (size_t(n) != sizeof m || (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
    if (fd >= 0) close(fd);
    return false;  // not the runtime speaking
  }
  if (m.op != Op::Open && fd >= 0) close(fd);  // only an open carries a file
  switch (m.op) {
    case Op::Open: Open(m, fd); break;
    case Op::Seek: Seek(m); break;
    case Op::Close: CloseSong(); break;
    default: break;
  }
  return true;
}

// How long to wait for a request: not at all while there is room to render into; for ever
// while a song waits for room (the audio thread wakes us); the keep time with no song.
int Timeout(int keepMs) {
  if (!g_song) return keepMs;
  if (g_over) return -1;
  if (g_ring->Room() >= Ring::kChunk) return 0;
  g_ring->sleeping.store(1);
  if (g_ring->Room() < Ring::kWakeRoom) return -1;
  g_ring->sleeping.store(0);  // room was made meanwhile
  return 0;
}

int Run(int keepMs) {
  pollfd fds[2] = {{synth::kSocketFd, POLLIN, 0}, {synth::kWakeFd, POLLIN, 0}};
  for (;;) {
    int timeout = Timeout(keepMs);
    int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) return 1;
    if (ready == 0 && !g_song) return 0;  // idle for the keep time
    if (ready > 0 && fds[0].revents) {
      if (!Serve()) return 0;
      continue;
    }
    if (ready > 0 && fds[1].revents) {
      uint64_t count;
      if (read(synth::kWakeFd, &count, sizeof count) < 0 && errno != EAGAIN) return 1;
    }
    if (g_song && !g_over && g_ring->Room() >= Ring::kChunk) RenderChunk();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The runtime's exit closes the socket; a parent killed before we ran is caught here.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 4 || getppid() != atoi(argv[3])) return 2;
  close_range(synth::kWakeFd + 1, ~0U, 0);  // only what was handed over
  signal(SIGPIPE, SIG_IGN);
  // FluidSynth renders on one core here; OpenMP's pool would only add idle threads.
  setenv("OMP_NUM_THREADS", "1", 1);
  g_font = argv[1];
  int keepMs = atoi(argv[2]);
  if (!MapRing() || !LoadDriver()) return 1;
  return Run(keepMs);
}
