// WIN16_TRACE=relay,message,hook,sound,... writes a line per event of the named channels to
// stderr or $WIN16_TRACE_FILE. Off channels cost one test.
#pragma once

namespace win16 {

enum class TraceChannel { Relay, Message, Hook, Sound, Station, Driver, Count };

bool TraceOn(TraceChannel channel);
void TraceLine(TraceChannel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace win16

#define WIN16_TRACE(channel, ...)                                      \
  do {                                                                 \
    if (::win16::TraceOn(::win16::TraceChannel::channel))              \
      ::win16::TraceLine(::win16::TraceChannel::channel, __VA_ARGS__); \
  } while (0)
