#pragma once
// Rounding an exact result to a significand width and exponent range, as the
// unit does for arithmetic results (its own exponent range at any precision
// control) and for stores to float and double.
#include <bit>
#include <cstdint>

#include "float80/float80.h"
#include "float80/operand.h"
#include "float80/x87_control.h"

namespace vortsg::float80 {

using Uint128 = unsigned __int128;

// A nonzero value: significand × 2^(exponent − 127), bit 127 of the
// significand set. Bits far below the last one that can survive rounding may
// be folded into the lowest bit (a sticky bit).
struct Wide {
  bool negative;
  std::int32_t exponent;
  Uint128 significand;
};

inline Wide widen(const Operand& finite) {
  return {finite.negative, finite.exponent, Uint128{finite.significand} << 64};
}

// The exact value significand × 2^scale (significand nonzero) as a Wide.
inline Wide normalise(bool negative, Uint128 significand, std::int32_t scale) {
  const auto high = static_cast<std::uint64_t>(significand >> 64);
  const int shift = high != 0 ? std::countl_zero(high)
                              : 64 + std::countl_zero(static_cast<std::uint64_t>(significand));
  return {negative, scale + 127 - shift, significand << shift};
}

struct Format {
  int precision;  // significand bits, the leading one included
  std::int32_t minExponent;
  std::int32_t maxExponent;
};

inline Format extendedFormat(Precision precision) {
  return {significandBits(precision), 1 - kFloat80Bias, kFloat80Bias};
}

// value = significand × 2^(exponent − precision + 1). A significand below
// 2^(precision−1) is subnormal (or zero) and has exponent minExponent;
// exponent maxExponent + 1 with significand 2^(precision−1) is an infinity.
struct Rounded {
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

inline Float80 packExtended(const Rounded& r, int precision) {
  const std::uint64_t significand = r.significand << (64 - precision);
  const int biased = (significand & kIntegerBit) ? r.exponent + kFloat80Bias : 0;
  return {significand, static_cast<std::uint16_t>(biased | (r.negative ? 0x8000 : 0))};
}

// A significand cut into the part kept and the rest, with the weight of half
// a unit of the last kept bit for comparing the rest against.
struct Cut {
  std::uint64_t kept;
  Uint128 rest;
  Uint128 half;
};

// Cuts off the lowest `drop` bits; drop >= 64, so the kept part fits 64 bits.
inline Cut cutAt(Uint128 significand, int drop) {
  if (drop >= 128) [[unlikely]] {
    // Nothing kept; beyond 128 the rest is below any half.
    return {0, significand, drop == 128 ? Uint128{1} << 127 : ~Uint128{0}};
  }
  const Uint128 half = Uint128{1} << (drop - 1);
  return {static_cast<std::uint64_t>(significand >> drop), significand & ((half << 1) - 1), half};
}

// Whether the kept part goes one unit away from zero.
inline bool roundsAway(const Cut& c, bool negative, Rounding rounding) {
  switch (rounding) {
    case Rounding::NearestEven:  // above half, or a tie with an odd last bit
      return c.rest + (c.kept & 1) > c.half;
    case Rounding::Down:
      return negative && c.rest != 0;
    case Rounding::Up:
      return !negative && c.rest != 0;
    case Rounding::TowardZero:
      return false;
  }
  return false;
}

inline std::uint64_t allOnes(int bits) { return ~std::uint64_t{0} >> (64 - bits); }

// The rare ends of rounding, kept out of line.
bool tinyAfterRounding(const Wide& x, Format format, Rounding rounding);
Rounded overflowed(bool negative, Format format, Rounding rounding);

// The cut for a normal result: all the kept bits lie in the top word, so the
// rest reduces to one word with the lower word as a sticky bit, and half is
// its top bit.
inline Cut cutNormal(Uint128 significand, int precision) {
  const auto high = static_cast<std::uint64_t>(significand >> 64);
  const auto low = static_cast<std::uint64_t>(significand);
  constexpr Uint128 kHalf = Uint128{1} << 63;
  if (precision == 64) return {high, low, kHalf};
  return {high >> (64 - precision), (high << precision) | (low != 0), kHalf};
}

// Rounds as the unit does with every exception masked; raises precision,
// underflow (tiny after rounding and inexact) and overflow in flags. Inline,
// so a constant format folds into the shifts.
inline Rounded roundToFormat(const Wide& x, Format format, Rounding rounding,
                             std::uint16_t& flags) {
  const bool subnormal = x.exponent < format.minExponent;
  const Cut c = subnormal
                    ? cutAt(x.significand, 128 - format.precision + format.minExponent - x.exponent)
                    : cutNormal(x.significand, format.precision);
  const bool away = roundsAway(c, x.negative, rounding);
  std::uint64_t significand = c.kept + away;
  std::int32_t exponent = subnormal ? format.minExponent : x.exponent;
  if ((c.kept == allOnes(format.precision)) & away) [[unlikely]] {  // carries out
    significand = std::uint64_t{1} << (format.precision - 1);
    ++exponent;
  }
  if (exponent > format.maxExponent) [[unlikely]] {
    flags |= x87flag::kOverflow | x87flag::kPrecision;
    return overflowed(x.negative, format, rounding);
  }
  if (c.rest != 0) {
    flags |= x87flag::kPrecision;
    if (subnormal && tinyAfterRounding(x, format, rounding)) flags |= x87flag::kUnderflow;
  }
  return {x.negative, exponent, significand};
}

}  // namespace vortsg::float80
