// Numbers on win16ctl's command line: decimal, 0x hex, or a symbolic name (WM_, SC_, SW_, VK_,
// BN_...).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace win16ctl {

std::optional<int64_t> ParseNumber(const std::string& token);

}  // namespace win16ctl
