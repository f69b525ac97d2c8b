#include "float80/rounding.h"

namespace vortsg::float80 {

// Whether x, rounded to the format's width with an unbounded exponent range,
// still lies below the smallest normal value.
bool tinyAfterRounding(const Wide& x, Format format, Rounding rounding) {
  if (x.exponent >= format.minExponent) return false;
  if (x.exponent < format.minExponent - 1) return true;
  const Cut c = cutAt(x.significand, 128 - format.precision);
  return !(roundsAway(c, x.negative, rounding) && c.kept == allOnes(format.precision));
}

Rounded overflowed(bool negative, Format format, Rounding rounding) {
  const bool toInfinity = rounding == Rounding::NearestEven ||
                          (rounding == Rounding::Up && !negative) ||
                          (rounding == Rounding::Down && negative);
  if (toInfinity)
    return {negative, format.maxExponent + 1, std::uint64_t{1} << (format.precision - 1)};
  return {negative, format.maxExponent, allOnes(format.precision)};
}

}  // namespace vortsg::float80
