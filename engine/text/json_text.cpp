/*
 * Builds JSON string and number literals; the UTF-16 overload converts to UTF-8 first.
 */
#include "text/json_text.h"

#include <cmath>
#include <cstdio>

#include "text/utf16.h"

namespace vortsg {

std::string jsonString(std::string_view utf8) {
  std::string q = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      q += escaped;
    } else {
      q += c;
    }
  }
  return q + '"';
}

std::string jsonString(std::u16string_view utf16) { return jsonString(toUtf8(utf16)); }

std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  // 17 significant digits let a double read back as the same value.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

}  // namespace vortsg
