// mciGetErrorString: the text of each MCIERR_ code this MCI returns.
#include <algorithm>
#include <cstring>

#include "win16/mmsystem.h"

namespace {

const struct {
  MCIERROR code;
  const char* text;
} kErrors[] = {
    {MCIERR_INVALID_DEVICE_ID,
     "Invalid MCI device ID. Use the ID returned when opening the MCI device."},
    {MCIERR_UNRECOGNIZED_KEYWORD, "The driver cannot recognize the specified command parameter."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The driver cannot recognize the specified command."},
    {MCIERR_HARDWARE,
     "There is a problem with your media device. Make sure it is working correctly."},
    {MCIERR_INVALID_DEVICE_NAME, "The specified device is not open or is not recognized by MCI."},
    {MCIERR_OUT_OF_MEMORY, "Not enough memory available for this task."},
    {MCIERR_DEVICE_OPEN,
     "The device name is already being used as an alias by this application. Use a unique alias."},
    {MCIERR_CANNOT_LOAD_DRIVER, "The specified device driver cannot be loaded."},
    {MCIERR_MISSING_COMMAND_STRING, "No command was specified."},
    {MCIERR_PARAM_OVERFLOW, "The output string was too large to fit in the return buffer."},
    {MCIERR_MISSING_STRING_ARGUMENT,
     "The specified command requires a character-string parameter."},
    {MCIERR_BAD_INTEGER, "The specified integer is invalid for this command."},
    {MCIERR_MISSING_PARAMETER, "The specified command requires a parameter."},
    {MCIERR_UNSUPPORTED_FUNCTION,
     "The MCI device you are using does not support the specified command."},
    {MCIERR_FILE_NOT_FOUND,
     "Cannot find the specified file. Make sure the path and filename are correct."},
    {MCIERR_DEVICE_NOT_READY, "The device driver is not ready."},
    {MCIERR_INTERNAL, "A problem occurred in initializing MCI."},
    {MCIERR_DRIVER, "There is a problem with the device driver."},
    {MCIERR_CANNOT_USE_ALL, "The device name \"all\" is not allowed for this command."},
    {MCIERR_EXTENSION_NOT_FOUND, "The specified extension has no device type associated with it."},
    {MCIERR_OUTOFRANGE, "The specified parameter is out of range for the specified command."},
    {MCIERR_DUPLICATE_ALIAS, "The specified alias is already being used in this application."},
    {MCIERR_MISSING_DEVICE_NAME, "No device name was specified."},
    {MCIERR_NO_CLOSING_QUOTE, "A closing double-quotation mark is missing."},
    {MCIERR_DUPLICATE_FLAGS, "A parameter or value was specified twice."},
    {MCIERR_INVALID_FILE, "The specified file cannot be played on the specified MCI device."},
    {MCIERR_FILENAME_REQUIRED, "A filename is required for this command."},
    {MCIERR_DEVICE_NOT_INSTALLED, "The specified device is not installed on the system."},
};

}  // namespace

BOOL WINAPI mciGetErrorString(MCIERROR error, LPSTR buffer, UINT length) {
  if (!buffer || length == 0) return FALSE;
  buffer[0] = '\0';
  for (const auto& e : kErrors) {
    if (e.code != error) continue;
    size_t n = std::min<size_t>(strlen(e.text), length - 1);
    memcpy(buffer, e.text, n);
    buffer[n] = '\0';
    return TRUE;
  }
  return FALSE;
}
