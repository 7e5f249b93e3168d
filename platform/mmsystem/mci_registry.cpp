// How MCI announces its video device: system.ini's [mci] section names the driver, which
// programs read to learn that clips can play.
#include "mmsystem/mci_device.h"
#include "windows.h"

namespace win16::mci {

// The video driver is always built in: FFmpeg is a required dependency.
bool VideoSupported() { return true; }

void RegisterVideoDevice() {
  static bool done = false;
  if (done || !VideoSupported()) return;
  done = true;
  char value[64];
  if (GetPrivateProfileString("mci", "AVIVideo", "", value, sizeof value, "system.ini") == 0)
    WritePrivateProfileString("mci", "AVIVideo", "mciavi.drv", "system.ini");
}

}  // namespace win16::mci
