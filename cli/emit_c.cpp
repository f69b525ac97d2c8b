/*
 * Writes a patch's record bytes as a C array definition, headed by a comment that shows the
 * matching vortsg_render_wav call. Array names are checked against C identifier rules using ASCII
 * letters only.
 */
#include "emit_c.h"

#include <cstdio>

namespace vortsg {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool isCIdentifier(std::string_view name) {
  // Empty names and names starting with a digit fail. For example, "2x" is rejected and "_x2"
  // passes.
  if (name.empty() || !(isAsciiLetter(name[0]) || name[0] == '_')) return false;
  for (const char c : name)
    if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

std::string cArrayOf(std::string_view name, const Patch& patch) {
  constexpr int kBytesPerLine = 12;
  const std::span<const std::uint8_t> bytes = recordBytes(patch);
  const std::string n(name);
  const std::string size = std::to_string(bytes.size());
  std::string text = "/* A " + std::string(patch.kind == PatchKind::Vort ? "VORT" : "MELKO") +
                     " patch: vortsg_render_wav(engine, " + n + ", sizeof " + n + ", ...) */\n" +
                     "static const unsigned char " + n + "[" + size + "] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[8];
    // Eight bytes hold "0x", two hex digits and the terminator.
    std::snprintf(hex, sizeof hex, "0x%02x", bytes[i]);
    // Every 12th byte starts a new indented line, and a comma follows every byte except the last.
    text += i % kBytesPerLine == 0 ? "\n    " : " ";
    text += hex;
    if (i + 1 < bytes.size()) text += ',';
  }
  return text + "\n};\n";
}

}  // namespace vortsg
