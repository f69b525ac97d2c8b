// Any text in an edit field: read as an integer or refused with the
// program's message, never anything else. A decimal result reads back the
// same from its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numeric_mode.h"
#include "text/int_text.h"

using namespace vortsg;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = parseInteger(text);
  try {
    const std::int32_t strict = StrToInt(text);
    if (!value || *value != strict) std::abort();
    if (parseInteger(std::to_string(strict)) != value) std::abort();
  } catch (const ProgramError& e) {
    if (value) std::abort();
    const std::string message = "'" + std::string(text) + "' is not a valid integer value";
    // what() ends at the first NUL of the text.
    if (std::string(e.what()) != message.substr(0, message.find('\0'))) std::abort();
  }
  (void)hexLabel(static_cast<std::uint32_t>(value.value_or(0)));
  return 0;
}
