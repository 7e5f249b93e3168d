// Reading window properties that other programs wrote: every value is outside input, so each
// parser takes the raw bytes and item count and checks sizes before it looks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace win16::drv::x11 {

constexpr size_t kMaxText = 255;

// WM_CLASS holds "instance\0class\0"; the class part, or the instance when no class follows.
std::string ClassOfWmClass(const char* data, size_t size);
// A STRING (Latin-1) property as UTF-8, cut at kMaxText bytes and at the first NUL.
std::string Latin1ToUtf8(const char* data, size_t size);
// A UTF8_STRING property: invalid sequences become '?', cut at kMaxText bytes on a character
// boundary and at the first NUL.
std::string CleanUtf8(const char* data, size_t size);
// _MOTIF_WM_HINTS (format 32, Xlib gives longs): false when it asks for no decorations.
bool MotifWantsDecorations(const long* items, size_t count);
// A process id as a client might state it; 0 when out of range.
int SanePid(long value);

}  // namespace win16::drv::x11
