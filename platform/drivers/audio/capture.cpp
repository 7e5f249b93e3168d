// The capture driver, for tests: a thread paced by the monotonic clock pulls the mix in 10 ms
// periods into DIR/output.wav (16-bit stereo, header valid after every write), and each sound
// event becomes one JSON line of DIR/sound.log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "drivers/audio.h"

namespace win16::drv {

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = kRate / 100;
constexpr uint32_t kHeaderSize = 44;

void Put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xffff);
  Put16(p + 2, v >> 16);
}

bool WriteAll(int fd, const void* data, size_t size, off_t at) {
  auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    ssize_t n = pwrite(fd, p, size, at);
    if (n <= 0) return false;
    p += n;
    at += n;
    size -= size_t(n);
  }
  return true;
}

// The length of the well-formed UTF-8 sequence at `p` (no overlong forms, no surrogates,
// nothing past U+10FFFF), 0 when there is none.
size_t Utf8Length(const unsigned char* p) {
  unsigned c = p[0];
  size_t n = c < 0x80             ? 1
             : (c & 0xE0) == 0xC0 ? 2
             : (c & 0xF0) == 0xE0 ? 3
             : (c & 0xF8) == 0xF0 ? 4
                                  : 0;
  if (n == 0 || (n == 2 && c < 0xC2) || (n == 4 && c > 0xF4)) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  if (n == 3 && ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))) return 0;
  if (n == 4 && ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))) return 0;
  return n;
}

// Paths are bytes, JSON is UTF-8: a byte that is not part of well-formed UTF-8 is written as
// \u00XX with its value, as are control characters; everything else stays as it is. A reader
// gets the path's bytes back by taking each \u00XX escape as one byte.
std::string JsonString(const char* text) {
  std::string out = "\"";
  auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    size_t n = Utf8Length(p);
    if (n == 1 && (*p == '"' || *p == '\\')) {
      out += '\\';
      out += char(*p);
    } else if (n == 0 || *p < 0x20) {
      char esc[8];
      snprintf(esc, sizeof esc, "\\u%04x", *p);
      out += esc;
      n = 1;
    } else {
      out.append(reinterpret_cast<const char*>(p), n);
    }
    p += n;
  }
  return out + "\"";
}

struct Capture {
  int wav = -1;
  int log = -1;
  uint32_t dataBytes = 0;
  AudioPull pull = nullptr;
  void* user = nullptr;
  std::thread thread;
  std::mutex lock;
  std::condition_variable wake;
  bool paused = true;
  bool quit = false;
  std::vector<float> mix = std::vector<float>(2 * kPeriod);
  std::vector<int16_t> pcm = std::vector<int16_t>(2 * kPeriod);

  void WriteHeader() {
    uint8_t h[kHeaderSize] = {'R', 'I', 'F', 'F', 0,   0,   0,  0, 'W', 'A',
                              'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0,   0};
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, 2);
    Put32(h + 24, kRate);
    Put32(h + 28, kRate * 4);
    Put16(h + 32, 4);
    Put16(h + 34, 16);
    memcpy(h + 36, "data", 4);
    Put32(h + 4, 36 + dataBytes);
    Put32(h + 40, dataBytes);
    WriteAll(wav, h, sizeof h, 0);
  }

  void WritePeriod() {
    pull(user, mix.data(), kPeriod);
    for (size_t i = 0; i < mix.size(); ++i)
      pcm[i] = int16_t(std::lrint(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
    size_t bytes = pcm.size() * sizeof(int16_t);
    if (!WriteAll(wav, pcm.data(), bytes, kHeaderSize + dataBytes)) return;
    dataBytes += uint32_t(bytes);
    WriteHeader();  // one write for both sizes
  }

  void Run() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1000000 * kPeriod / kRate);
    std::unique_lock<std::mutex> hold(lock);
    auto next = Clock::now();
    while (!quit) {
      if (paused) {
        wake.wait(hold, [this] { return quit || !paused; });
        next = Clock::now();
        continue;
      }
      hold.unlock();
      WritePeriod();
      next += period;
      if (Clock::now() - next > 10 * period) next = Clock::now();  // stalled: don't burst
      hold.lock();
      wake.wait_until(hold, next, [this] { return quit; });
    }
  }
}* g_capture = nullptr;

bool Open(const char* dir, AudioPull pull, void* user, AudioFormat* format) {
  if (!dir || !*dir) return false;
  mkdir(dir, 0755);
  std::string base(dir);
  auto* c = new Capture;
  c->pull = pull;
  c->user = user;
  c->wav = open((base + "/output.wav").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  c->log = open((base + "/sound.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (c->wav < 0 || c->log < 0) {
    if (c->wav >= 0) close(c->wav);
    if (c->log >= 0) close(c->log);
    delete c;
    return false;
  }
  c->WriteHeader();
  c->thread = std::thread([c] { c->Run(); });
  g_capture = c;
  format->rate = kRate;
  format->period = kPeriod;
  format->output = true;
  format->records = true;
  return true;
}

void Close() {
  Capture* c = g_capture;
  if (!c) return;
  {
    std::lock_guard<std::mutex> hold(c->lock);
    c->quit = true;
  }
  c->wake.notify_all();
  c->thread.join();
  close(c->wav);
  close(c->log);
  g_capture = nullptr;
  delete c;
}

bool Pause(bool paused) {
  Capture* c = g_capture;
  if (!c) return false;
  bool resume;
  {
    std::lock_guard<std::mutex> hold(c->lock);
    resume = c->paused && !paused;
    c->paused = paused;
  }
  // Only a paused thread waits for this; a running one sees a pause at its next period.
  if (resume) c->wake.notify_all();
  return true;
}

void Record(const SoundEvent& e) {
  Capture* c = g_capture;
  if (!c) return;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char t[48];
  snprintf(t, sizeof t, "%lld.%06ld", (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000,
           now.tv_nsec % 1000000);
  std::string line = std::string("{\"t\":") + t + ",\"event\":" + JsonString(e.event) +
                     ",\"voice\":" + JsonString(e.voice) + ",\"source\":" + JsonString(e.source) +
                     ",\"flags\":" + std::to_string(e.flags) +
                     ",\"pid\":" + std::to_string(getpid()) + "}\n";
  // One write per line: O_APPEND keeps lines whole when several processes share the log.
  ssize_t n = write(c->log, line.data(), line.size());
  (void)n;
}

}  // namespace

const AudioDriver kCaptureAudio = {
    .name = "capture",
    .bootstrap = Open,
    .close = Close,
    .pause = Pause,
    .record = Record,
};

}  // namespace win16::drv
