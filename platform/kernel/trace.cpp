#include "kernel/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "drivers/files.h"
#include "drivers/host.h"

namespace win16 {

namespace {

const char* const kChannelNames[] = {"relay", "message", "hook", "sound", "station", "driver"};

struct TraceState {
  bool on[size_t(TraceChannel::Count)] = {};
  FILE* out = stderr;
  std::mutex lock;
  TraceState() {
    const char* channels = host::Env("WIN16_TRACE");
    if (!channels) return;
    for (size_t i = 0; i < size_t(TraceChannel::Count); ++i) {
      const char* name = kChannelNames[i];
      size_t n = strlen(name);
      for (const char* p = channels; (p = strstr(p, name)); p += n)
        if ((p == channels || p[-1] == ',') && (p[n] == 0 || p[n] == ',')) on[i] = true;
      if (strcmp(channels, "all") == 0) on[i] = true;
    }
    if (const char* file = host::Env("WIN16_TRACE_FILE"))
      if (FILE* f = host::OpenLogFile(file)) out = f;
  }
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool TraceOn(TraceChannel channel) { return State().on[size_t(channel)]; }

void TraceLine(TraceChannel channel, const char* format, ...) {
  TraceState& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  fprintf(s.out, "%llu %d %s: ", (unsigned long long)host::MonotonicMs(), host::ProcessId(),
          kChannelNames[size_t(channel)]);
  va_list args;
  va_start(args, format);
  vfprintf(s.out, format, args);
  va_end(args);
  fputc('\n', s.out);
  fflush(s.out);
}

}  // namespace win16
