#include "format.h"

#include <cstdio>

namespace win16ctl {

using namespace win16::station;

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7f) {
      char esc[8];
      snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

namespace {
std::string Handle(HWND hwnd) {
  char buf[8];
  snprintf(buf, sizeof buf, "0x%04X", hwnd);
  return buf;
}
std::string State(uint32_t flags) { return flags & kVisible ? "visible" : "hidden"; }
}  // namespace

std::string TopLevelLine(const WindowInfo& w) {
  std::string line = Handle(w.hwnd) + " " + w.className + " " + Quote(w.text) + " " +
                     std::to_string(w.pid) + " " + State(w.flags);
  if (w.flags & kIconic) line += " iconic";
  if (w.flags & kMaximized) line += " maximized";
  if (!(w.flags & kEnabled)) line += " disabled";
  return line;
}

std::string ChildLine(const WindowInfo& w) {
  std::string line = Handle(w.hwnd) + " " + std::to_string(w.id) + " " + w.className + " " +
                     Quote(w.text) + " " + State(w.flags);
  if (!(w.flags & kEnabled)) line += " disabled";
  if (w.flags & kChecked) line += " checked";
  if (w.flags & kFocused) line += " focused";
  return line;
}

}  // namespace win16ctl
