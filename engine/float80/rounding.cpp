#include "float80/rounding.h"

#include <bit>

namespace vortsg::float80 {

Wide widen(const Operand& finite) {
  return {finite.negative, finite.exponent, Uint128{finite.significand} << 64};
}

namespace {

int leadingZeros(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

}  // namespace

Wide normalise(bool negative, Uint128 significand, std::int32_t scale) {
  const int shift = leadingZeros(significand);
  return {negative, scale + 127 - shift, significand << shift};
}

Format extendedFormat(Precision precision) {
  return {significandBits(precision), 1 - kFloat80Bias, kFloat80Bias};
}

Split splitAt(Uint128 significand, int drop) {
  if (drop > 128) return {0, Tail::BelowHalf};
  const Uint128 half = Uint128{1} << (drop - 1);
  const Uint128 rest = drop == 128 ? significand : significand & ((half << 1) - 1);
  const std::uint64_t kept = drop == 128 ? 0 : static_cast<std::uint64_t>(significand >> drop);
  const Tail tail = rest == 0      ? Tail::Zero
                    : rest < half  ? Tail::BelowHalf
                    : rest == half ? Tail::Half
                                   : Tail::AboveHalf;
  return {kept, tail};
}

bool roundsAway(Tail tail, bool negative, bool odd, Rounding rounding) {
  if (tail == Tail::Zero) return false;
  switch (rounding) {
    case Rounding::NearestEven:
      return tail == Tail::AboveHalf || (tail == Tail::Half && odd);
    case Rounding::Down:
      return negative;
    case Rounding::Up:
      return !negative;
    case Rounding::TowardZero:
      return false;
  }
  return false;
}

namespace {

std::uint64_t allOnes(int bits) { return ~std::uint64_t{0} >> (64 - bits); }

// Whether x, rounded to the format's width with an unbounded exponent range,
// still lies below the smallest normal value.
bool tinyAfterRounding(const Wide& x, Format format, Rounding rounding) {
  if (x.exponent >= format.minExponent) return false;
  if (x.exponent < format.minExponent - 1) return true;
  const Split s = splitAt(x.significand, 128 - format.precision);
  const bool carries =
      roundsAway(s.tail, x.negative, s.kept & 1, rounding) && s.kept == allOnes(format.precision);
  return !carries;
}

Rounded overflowed(bool negative, Format format, Rounding rounding) {
  const bool toInfinity = rounding == Rounding::NearestEven ||
                          (rounding == Rounding::Up && !negative) ||
                          (rounding == Rounding::Down && negative);
  if (toInfinity)
    return {negative, format.maxExponent + 1, std::uint64_t{1} << (format.precision - 1)};
  return {negative, format.maxExponent, allOnes(format.precision)};
}

}  // namespace

Rounded roundToFormat(const Wide& x, Format format, Rounding rounding, std::uint16_t& flags) {
  const bool subnormal = x.exponent < format.minExponent;
  const int drop = 128 - format.precision + (subnormal ? format.minExponent - x.exponent : 0);
  const Split s = splitAt(x.significand, drop);
  std::uint64_t significand = s.kept;
  std::int32_t exponent = subnormal ? format.minExponent : x.exponent;
  if (roundsAway(s.tail, x.negative, s.kept & 1, rounding)) {
    if (significand == allOnes(format.precision)) {
      significand = std::uint64_t{1} << (format.precision - 1);
      ++exponent;
    } else {
      ++significand;
    }
  }
  const bool inexact = s.tail != Tail::Zero;
  if (exponent > format.maxExponent) {
    flags |= x87flag::kOverflow | x87flag::kPrecision;
    return overflowed(x.negative, format, rounding);
  }
  if (inexact) {
    flags |= x87flag::kPrecision;
    if (tinyAfterRounding(x, format, rounding)) flags |= x87flag::kUnderflow;
  }
  return {x.negative, exponent, significand};
}

Float80 packExtended(const Rounded& r, int precision) {
  const std::uint64_t significand = r.significand << (64 - precision);
  const int biased = (significand & kIntegerBit) ? r.exponent + kFloat80Bias : 0;
  return {significand, static_cast<std::uint16_t>(biased | (r.negative ? 0x8000 : 0))};
}

}  // namespace vortsg::float80
