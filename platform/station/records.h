// What processes of the station leave for each other outside requests: the payload of a fault
// told to the station, and a will (the top-level windows a process leaves behind). Pure
// functions, fuzzed: the text comes from another process.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "win16/wintypes.h"

namespace win16::station::records {

// The interrupt and the process id, each a little-endian 32-bit number.
std::string FaultPayload(uint16_t interrupt, int pid);
bool ParseFault(const std::string& payload, uint16_t* interrupt, int* pid);

struct WillWindow {
  HWND hwnd = 0;
  uint32_t style = 0;
  HWND owner = 0;
  HINSTANCE instance = 0;
  std::string className, module;
};
// "pid N", then a line per window "HWND STYLE OWNER INSTANCE CLASS\tMODULE" (numbers in hex;
// tabs and line ends in the texts become spaces). A line that does not parse is skipped.
std::string FormatWill(int pid, const std::vector<WillWindow>& windows);
bool ParseWill(const std::string& will, int* pid, std::vector<WillWindow>* windows);

}  // namespace win16::station::records
