#include "station/records.h"

#include <cstdio>

namespace win16::station::records {

namespace {
std::string Flat(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}
}  // namespace

std::string FaultPayload(uint16_t interrupt, int pid) {
  std::string payload;
  for (uint32_t n : {uint32_t(interrupt), uint32_t(pid)})
    for (int i = 0; i < 4; ++i) payload += char((n >> (8 * i)) & 0xff);
  return payload;
}

bool ParseFault(const std::string& payload, uint16_t* interrupt, int* pid) {
  if (payload.size() != 8) return false;
  uint32_t n[2] = {0, 0};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i) n[k] |= uint32_t(uint8_t(payload[size_t(4 * k + i)])) << (8 * i);
  if (n[0] > 0xffff) return false;
  *interrupt = uint16_t(n[0]);
  *pid = int(n[1]);
  return true;
}

std::string FormatWill(int pid, const std::vector<WillWindow>& windows) {
  std::string will = "pid " + std::to_string(pid) + "\n";
  for (const WillWindow& w : windows) {
    char numbers[64];
    snprintf(numbers, sizeof numbers, "%04X %08X %04X %04X ", unsigned(w.hwnd), unsigned(w.style),
             unsigned(w.owner), unsigned(w.instance));
    will += numbers + Flat(w.className) + "\t" + Flat(w.module) + "\n";
  }
  return will;
}

bool ParseWill(const std::string& will, int* pid, std::vector<WillWindow>* windows) {
  size_t end = will.find('\n');
  if (end == std::string::npos || sscanf(will.c_str(), "pid %d", pid) != 1 || *pid <= 0)
    return false;
  for (size_t at = end + 1; (end = will.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = will.substr(at, end - at);
    WillWindow w;
    unsigned hwnd, style, owner, instance;
    int used = 0;
    if (sscanf(line.c_str(), "%x %x %x %x %n", &hwnd, &style, &owner, &instance, &used) != 4 ||
        used == 0 || hwnd == 0 || hwnd > 0xffff || owner > 0xffff || instance > 0xffff)
      continue;
    size_t tab = line.find('\t', size_t(used));
    // No will was written so: a text with a tab or a line end.
    if (tab == std::string::npos || line.find_first_of("\t\r", tab + 1) != std::string::npos ||
        line.find('\r') < tab)
      continue;
    w.hwnd = HWND(hwnd);
    w.style = style;
    w.owner = HWND(owner);
    w.instance = HINSTANCE(instance);
    w.className = line.substr(size_t(used), tab - size_t(used));
    w.module = line.substr(tab + 1);
    windows->push_back(std::move(w));
  }
  return true;
}

}  // namespace win16::station::records
