/*
 * Reads signed 32-bit integers from text and formats hexadecimal labels: parseInteger skips
 * leading spaces, tries each hex prefix, else reads a sign and decimal digits, and StrToInt turns
 * a failed parse into ProgramError.
 */
#include "text/int_text.h"

#include <cstdio>

#include "numeric_mode.h"

namespace vortsg {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal digits to the end of the text, at least one, within 32 bits.
std::optional<std::int32_t> parseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int d = hexDigit(c);
    // A ninth significant digit would push past 32 bits; leading zeros cost nothing since value
    // stays 0.
    if (d < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(d);
  }
  // Values above 0x7FFFFFFF wrap to negatives: $FFFFFFFF gives -1.
  return static_cast<std::int32_t>(value);
}

// Decimal digits to the end of the text, at least one, within the signed
// 32-bit range once the sign is applied.
std::optional<std::int32_t> parseDecimalDigits(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  // One more for a negative number, so -2147483648 is read.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value never exceeds 21474836489 and the 64-bit sum cannot
    // overflow.
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
  // Only spaces are skipped; trailing blanks make the digit parse fail.
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"})
    if (startsWith(text, prefix)) return parseHexDigits(text.substr(prefix.size()));
  const bool negative = text.front() == '-';
  // Text is non-empty here since a non-space was found.
  if (negative || text.front() == '+') text.remove_prefix(1);
  return parseDecimalDigits(text, negative);
}

std::int32_t StrToInt(std::string_view text) {
  if (const auto value = parseInteger(text)) return *value;
  throw ProgramError("'" + std::string(text) + "' is not a valid integer value");
}

std::string hexLabel(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%03X", static_cast<unsigned>(value));
  return text;
}

}  // namespace vortsg
