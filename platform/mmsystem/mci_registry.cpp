// How MCI announces its video device: system.ini's [mci] section names the driver, which
// programs read to learn that clips can play.
#include <cstring>

#include "drivers/video.h"
#include "mmsystem/mci_device.h"
#include "windows.h"

namespace win16::mci {

// The decoders' library is installed beside the runtime (it is not loaded to find out).
bool VideoSupported() { return drv::Video().bootstrap(); }

void RegisterVideoDevice() {
  if (!VideoSupported()) return;
  // Only a missing key is written: an entry the user emptied keeps video switched off.
  static const char kMissing[] = "\x7f";
  char value[64];
  GetPrivateProfileString("mci", "AVIVideo", kMissing, value, sizeof value, "system.ini");
  if (strcmp(value, kMissing) == 0)
    WritePrivateProfileString("mci", "AVIVideo", "mciavi.drv", "system.ini");
}

void RegisterVideoDeviceOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterVideoDevice();
}

}  // namespace win16::mci
