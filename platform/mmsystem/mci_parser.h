// The MCI string command parser: turns one command line into a Command, or an MCIERR_ code.
// It knows the verbs and keywords, not the devices, so it can be tested and fuzzed alone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "win16/mmsystem.h"

namespace win16::mci {

constexpr size_t kMaxCommandLength = 1024;

enum class Verb { Open, Play, Stop, Pause, Resume, Close, Status, Seek };
enum class StatusItem { Mode, Length, Position, Ready };
enum class SeekTarget { Start, End, Position };

struct Command {
  Verb verb = Verb::Open;
  std::string name;  // the device a command is for: an alias or an element
  bool all = false;  // close all

  // open
  std::string device;   // from device!element or `type`; empty: chosen by the element
  std::string element;  // the file
  std::string alias;
  bool shareable = false;

  // play
  std::optional<uint32_t> from, to;

  // status
  StatusItem item = StatusItem::Mode;

  // seek
  SeekTarget seek = SeekTarget::Start;
  uint32_t seekTo = 0;

  bool wait = false;
  bool notify = false;
};

// 0 and a filled `out`, or the MCIERR_ code of the first fault.
MCIERROR ParseCommand(std::string_view text, Command* out);

}  // namespace win16::mci
