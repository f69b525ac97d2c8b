#pragma once
// The last step of every arithmetic instruction: the exact result rounded to
// the precision control's width and packed as an 80-bit value.
#include "float80/rounding.h"

namespace vortsg::float80 {

inline Float80 roundToExtended(const Wide& x, Precision precision, Rounding rounding,
                               std::uint16_t& flags) {
  return packExtended(roundToFormat(x, extendedFormat(precision), rounding, flags),
                      significandBits(precision));
}

inline void raiseIfDenormal(const Operand& x, const Operand& y, std::uint16_t& flags) {
  if (x.denormal || y.denormal) flags |= x87flag::kDenormal;
}

}  // namespace vortsg::float80
