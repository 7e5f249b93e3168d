// An open MCI device: one element (a file) played by the sequencer or the video device. Times
// are milliseconds. Every call runs on the thread that calls mciSendString.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win16/mmsystem.h"

namespace win16::mci {

enum class Mode { NotReady, Stopped, Playing, Paused, Seeking };
const char* ModeName(Mode mode);

class Device {
 public:
  virtual ~Device() = default;  // stops, removes its voice and window, frees the file
  virtual MCIERROR Play(std::optional<uint32_t> from, std::optional<uint32_t> to) = 0;
  virtual MCIERROR Stop() = 0;
  virtual MCIERROR Pause() = 0;
  virtual MCIERROR Resume() = 0;
  virtual MCIERROR Seek(uint32_t ms) = 0;  // past the end means the end
  virtual Mode GetMode() = 0;
  virtual uint32_t Length() = 0;
  virtual uint32_t Position() = 0;
  // Blocks until the play started last has ended (play ... wait).
  virtual void WaitEnd() = 0;
};

// Factories: the device, or null with the MCIERR_ code in *error.
std::unique_ptr<Device> OpenSequencer(const std::string& path, MCIERROR* error);
std::unique_ptr<Device> OpenVideo(const std::string& path, MCIERROR* error);

// True when the video device can be opened on this build.
bool VideoSupported();
// Writes system.ini's [mci] AVIVideo when video is supported and the key is missing.
void RegisterVideoDevice();
// The same, once a process: at its first MCI command or MIDI device count.
void RegisterVideoDeviceOnce();

}  // namespace win16::mci
