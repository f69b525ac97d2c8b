/*
 * Builds the debug-log text of each record. The text starts with a heading, then has one
 * tab-indented "label: value" line per chosen field in a fixed order, with blank lines between
 * groups. Float fields go through FormatGeneral with 8 digits and the caller's decimal separator.
 * Byte fields are written as decimal numbers.
 */
#include "patch/record_dump.h"

#include <cstdint>

#include "text/format_general.h"

namespace vortsg {
namespace {

constexpr const char* kLineEnd = "\r\n";

// With blankAfter, a second CR LF follows, leaving an empty line that closes a group.
void floatLine(std::string& out, const char* label, Real value, std::string_view separator,
               bool blankAfter = false) {
  out += "\t";
  out += label;
  out += ": ";
  out += FormatGeneral(value, 8, separator);
  out += kLineEnd;
  if (blankAfter) out += kLineEnd;
}

void byteLine(std::string& out, const char* label, std::uint8_t value, bool blankAfter = false) {
  out += "\t";
  out += label;
  out += ": ";
  // The byte is promoted to an integer, so a wave type of 4 prints as "4" and not as a character.
  out += std::to_string(value);
  out += kLineEnd;
  if (blankAfter) out += kLineEnd;
}

}  // namespace

// The order is not the byte order: fVal4 is printed with the first four floats, ahead of cVal0 and
// cVal1. The notes and the step bytes are not dumped.
std::string DumpVORTStruct(const TVORTStruct& r, std::string_view separator) {
  std::string out = "Dumping VORT struct:\r\n";
  floatLine(out, "fVal0", r.fVal0, separator);
  floatLine(out, "fVal1", r.fVal1, separator);
  floatLine(out, "fVal2", r.fVal2, separator);
  floatLine(out, "fVal3", r.fVal3, separator);
  floatLine(out, "fVal4", r.fVal4, separator, true);
  byteLine(out, "cVal0", r.cVal0);
  byteLine(out, "cVal1", r.cVal1, true);
  floatLine(out, "fVal5", r.fVal5, separator);
  floatLine(out, "fVal6", r.fVal6, separator, true);
  byteLine(out, "cVal2", r.cVal2, true);
  return out;
}

// Fields are printed by name from fVal0 to fVal6, although the record stores fVal1 first. Flanger,
// strange2, the envelope positions and the steps are left out.
std::string DumpMELKOStruct(const TMELKOStruct& r, std::string_view separator) {
  std::string out = "Dumping MELKO struct:\r\n";
  floatLine(out, "fVal0", r.fVal0, separator);
  floatLine(out, "fVal1", r.fVal1, separator);
  floatLine(out, "fVal2", r.fVal2, separator);
  floatLine(out, "fVal3", r.fVal3, separator);
  floatLine(out, "fVal4", r.fVal4, separator);
  floatLine(out, "fVal5", r.fVal5, separator);
  floatLine(out, "fVal6", r.fVal6, separator, true);
  byteLine(out, "cVal0", r.cVal0);
  byteLine(out, "cVal1", r.cVal1);
  byteLine(out, "cVal2", r.cVal2);
  byteLine(out, "cVal3", r.cVal3);
  return out;
}

}  // namespace vortsg
