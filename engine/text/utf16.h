#pragma once
// The control model keeps texts as the window's UTF-16; the engine's text
// routines read and write UTF-8.
#include <string>
#include <string_view>

namespace vortsg {

// A surrogate without its partner becomes "?", as the toolkit writes it.
std::string toUtf8(std::u16string_view text);
// A byte that begins no valid sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view text);

}  // namespace vortsg
