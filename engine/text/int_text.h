#pragma once
// Integers as the edit fields read them, and the hexadecimal value labels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vortsg {

// Reads a whole text as a signed 32-bit integer: optional leading blanks,
// then either an optional sign and decimal digits (within the signed 32-bit
// range) or hexadecimal digits after "$", "x", "X", "0x" or "0X" (within 32
// bits, so "$FFFFFFFF" reads -1). Nothing may follow the digits. Returns
// nothing for any other text, the empty text included.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The same, failing with ProgramError "'TEXT' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Uppercase hexadecimal, zero-padded to at least three digits: 2500 -> "9C4".
std::string hexLabel(std::uint32_t value);

}  // namespace vortsg
