// mciSendString: parses a command, finds the device by its name and runs the command on it.
// Devices are per process and named by their alias (else their element), without regard to
// case, as MCI compares names.
#include <algorithm>
#include <cstring>
#include <map>

#include "kernel/dirs.h"
#include "kernel/nocase.h"
#include "kernel/trace.h"
#include "mmsystem/mci_device.h"
#include "mmsystem/mci_parser.h"

namespace win16::mci {

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::NotReady: return "not ready";
    case Mode::Stopped: return "stopped";
    case Mode::Playing: return "playing";
    case Mode::Paused: return "paused";
    case Mode::Seeking: return "seeking";
  }
  return "not ready";
}

namespace {

struct CaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return win16::CompareNoCase(a.c_str(), b.c_str()) < 0;
  }
};

struct Entry {
  std::unique_ptr<Device> device;
  unsigned id;
};

std::map<std::string, Entry, CaseLess>& Devices() {
  static auto* devices = new std::map<std::string, Entry, CaseLess>;
  return *devices;
}

enum class Kind { Sequencer, Video, Unknown };

Kind KindOfName(const std::string& type) {
  if (win16::CompareNoCase(type.c_str(), "sequencer") == 0) return Kind::Sequencer;
  if (win16::CompareNoCase(type.c_str(), "avivideo") == 0) return Kind::Video;
  return Kind::Unknown;
}

// The element's extension picks the device, as [mci extensions] did.
Kind KindOfFile(const std::string& path) {
  static const struct {
    const char* ext;
    Kind kind;
  } kExtensions[] = {{"mid", Kind::Sequencer}, {"rmi", Kind::Sequencer}, {"midi", Kind::Sequencer},
                     {"avi", Kind::Video},     {"mp4", Kind::Video},     {"m4v", Kind::Video},
                     {"mkv", Kind::Video},     {"webm", Kind::Video},    {"mov", Kind::Video},
                     {"mpg", Kind::Video},     {"mpeg", Kind::Video},    {"ogv", Kind::Video},
                     {"wmv", Kind::Video},     {"flv", Kind::Video}};
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return Kind::Unknown;
  std::string ext = path.substr(dot + 1);
  for (const auto& e : kExtensions)
    if (win16::CompareNoCase(ext.c_str(), e.ext) == 0) return e.kind;
  return Kind::Unknown;
}

// Copies `text` cut to the buffer; overflow when it did not fit.
MCIERROR Reply(const std::string& text, LPSTR buffer, UINT length) {
  if (!buffer || length == 0) return 0;
  size_t n = std::min<size_t>(text.size(), length - 1);
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n < text.size() ? MCIERR_PARAM_OVERFLOW : 0;
}

MCIERROR Open(const Command& c, LPSTR reply, UINT length) {
  auto& devices = Devices();
  if (devices.count(c.name)) return c.alias.empty() ? MCIERR_DEVICE_OPEN : MCIERR_DUPLICATE_ALIAS;
  if (!c.alias.empty() && win16::CompareNoCase(c.alias.c_str(), "all") == 0)
    return MCIERR_DUPLICATE_ALIAS;
  Kind kind = c.device.empty() ? KindOfFile(c.element) : KindOfName(c.device);
  // Drivers opened their elements through the file search, so a bare name is found where
  // sndPlaySound finds one: the current, Windows, system and program directories, then PATH.
  std::string file = kernel::SearchFile(c.element);
  if (file.empty()) return MCIERR_FILE_NOT_FOUND;
  if (kind == Kind::Unknown)
    return c.device.empty() ? MCIERR_EXTENSION_NOT_FOUND : MCIERR_INVALID_DEVICE_NAME;
  if (kind == Kind::Video && !VideoSupported()) return MCIERR_DEVICE_NOT_INSTALLED;
  MCIERROR error = 0;
  std::unique_ptr<Device> device =
      kind == Kind::Sequencer ? OpenSequencer(file, &error) : OpenVideo(file, &error);
  if (!device) return error ? error : MCIERR_CANNOT_LOAD_DRIVER;
  static unsigned nextId = 1;
  unsigned id = nextId++;
  devices.emplace(c.name, Entry{std::move(device), id});
  return Reply(std::to_string(id), reply, length);
}

MCIERROR Close(const Command& c) {
  auto& devices = Devices();
  if (c.all) {
    devices.clear();
    return 0;
  }
  auto it = devices.find(c.name);
  if (it == devices.end()) return MCIERR_INVALID_DEVICE_NAME;
  std::unique_ptr<Device> gone = std::move(it->second.device);
  devices.erase(it);
  return 0;
}

MCIERROR Status(Device& d, const Command& c, LPSTR reply, UINT length) {
  switch (c.item) {
    case StatusItem::Mode: return Reply(ModeName(d.GetMode()), reply, length);
    case StatusItem::Length: return Reply(std::to_string(d.Length()), reply, length);
    case StatusItem::Position: return Reply(std::to_string(d.Position()), reply, length);
    case StatusItem::Ready:
      return Reply(d.GetMode() == Mode::NotReady ? "false" : "true", reply, length);
  }
  return MCIERR_UNRECOGNIZED_KEYWORD;
}

MCIERROR Run(const Command& c, LPSTR reply, UINT length) {
  if (c.verb == Verb::Open) return Open(c, reply, length);
  if (c.verb == Verb::Close) return Close(c);
  auto it = Devices().find(c.name);
  if (it == Devices().end()) return MCIERR_INVALID_DEVICE_NAME;
  Device& d = *it->second.device;
  switch (c.verb) {
    case Verb::Play: {
      MCIERROR err = d.Play(c.from, c.to);
      if (!err && c.wait) d.WaitEnd();
      return err;
    }
    case Verb::Stop: return d.Stop();
    case Verb::Pause: return d.Pause();
    case Verb::Resume: return d.Resume();
    case Verb::Status: return Status(d, c, reply, length);
    case Verb::Seek:
      switch (c.seek) {
        case SeekTarget::Start: return d.Seek(0);
        case SeekTarget::End: return d.Seek(UINT32_MAX);
        case SeekTarget::Position:
          return c.seekTo > d.Length() ? MCIERR_OUTOFRANGE : d.Seek(c.seekTo);
      }
      break;
    default: break;
  }
  return MCIERR_UNRECOGNIZED_COMMAND;
}

}  // namespace

}  // namespace win16::mci

using namespace win16::mci;

MCIERROR WINAPI mciSendString(LPCSTR command, LPSTR reply, UINT length, HWND callback) {
  if (reply && length) reply[0] = '\0';
  if (!command) return MCIERR_MISSING_COMMAND_STRING;
  size_t size = strnlen(command, kMaxCommandLength + 1);
  WIN16_TRACE(Relay, "mciSendString(%.*s)", int(size), command);
  RegisterVideoDeviceOnce();
  Command c;
  MCIERROR err = ParseCommand(std::string_view(command, size), &c);
  // FIXME: no MM_MCINOTIFY yet; refusing beats a callback that never comes.
  if (!err && c.notify) err = MCIERR_UNSUPPORTED_FUNCTION;
  if (!err) err = Run(c, reply, length);
  WIN16_TRACE(Sound, "mci \"%.*s\" -> %u%s%s", int(size), command, unsigned(err),
              reply && length ? " " : "", reply && length ? reply : "");
  return err;
}
