#include "mmsystem/mci_device.h"
namespace win16::mci {
bool VideoSupported() { return false; }
void RegisterVideoDevice() {}
std::unique_ptr<Device> OpenVideo(const std::string&, MCIERROR* error) { *error = MCIERR_DEVICE_NOT_INSTALLED; return nullptr; }
}
