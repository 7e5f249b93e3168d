// What the runtime and its synthesizer process (win16-synth) share. The runtime starts the
// process with three descriptors: a sequenced-packet socket for requests and replies, a
// shared-memory ring the process renders into ahead of the audio thread, and an eventfd the
// audio thread signals when it has made room. A song's file travels as a sealed memfd
// attached to its open request, never as a path.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace win16::drv::synth {

// The descriptors as the process finds them.
constexpr int kSocketFd = 3, kRingFd = 4, kWakeFd = 5;

enum class Op : uint32_t {
  Open = 1,   // rate, tick, size; one descriptor: the file. Replied Ready or Failed.
  Seek = 2,   // tick. Replied Ready.
  Close = 3,  // no reply
  Ready = 4,  // the ring holds the first frames (or the whole rest of the song)
  Failed = 5,
};

struct Message {
  Op op;
  uint32_t seq;  // a reply carries its request's
  uint32_t rate;
  uint32_t tick;
  uint64_t size;
};

// Single producer (the process), single consumer (the audio thread). Positions count stereo
// frames from the last open or seek, which reset them while nothing renders.
struct Ring {
  static constexpr uint64_t kFrames = 16384;          // 341 ms at 48 kHz rendered ahead at most
  static constexpr uint64_t kChunk = 512;             // what the process renders at a time
  static constexpr uint64_t kFirst = 2048;            // rendered before an open or seek is Ready
  static constexpr uint64_t kWakeRoom = kFrames / 4;  // room worth waking the process for

  std::atomic<uint64_t> written;   // by the process
  std::atomic<uint64_t> read;      // by the audio thread
  std::atomic<uint32_t> ended;     // by the process: nothing comes after `written`
  std::atomic<uint32_t> sleeping;  // by the process: wake me through the eventfd
  float samples[kFrames * 2];

  uint64_t Room() const { return kFrames - (written.load() - read.load()); }
  void Reset() {
    written = 0;
    read = 0;
    ended = 0;
    sleeping = 0;
  }
};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the ring is shared between processes");
static_assert(Ring::kFrames % Ring::kChunk == 0, "a chunk never wraps");

}  // namespace win16::drv::synth
