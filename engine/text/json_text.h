#pragma once
// JSON text for the few places that hand values to JavaScript: the page's
// model and the tool that prints the model's sequences for the page test.
#include <string>
#include <string_view>

namespace vortsg {

// A JSON string: quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view utf8);
std::string jsonString(std::u16string_view utf16);

// A JSON number; JSON has no infinities or NaN, so those are null.
std::string jsonNumber(double value);

// A JSON array of each item's text.
template <typename Range, typename Item>
std::string jsonList(const Range& range, Item item) {
  std::string out = "[";
  bool first = true;
  for (const auto& x : range) {
    if (!first) out += ',';
    first = false;
    out += item(x);
  }
  return out + "]";
}

}  // namespace vortsg
