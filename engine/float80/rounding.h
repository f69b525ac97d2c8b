#pragma once
// Rounding an exact result to a significand width and exponent range, as the
// unit does for arithmetic results (its own exponent range at any precision
// control) and for stores to float and double.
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

Wide widen(const Operand& finite);

// Shifts a significand so its top bit lands on bit 127 and returns the exact
// value significand × 2^(scale) as a Wide.
Wide normalise(bool negative, Uint128 significand, std::int32_t scale);

struct Format {
  int precision;  // significand bits, the leading one included
  std::int32_t minExponent;
  std::int32_t maxExponent;
};

Format extendedFormat(Precision precision);

// value = significand × 2^(exponent − precision + 1). A significand below
// 2^(precision−1) is subnormal (or zero) and has exponent minExponent;
// exponent maxExponent + 1 with significand 2^(precision−1) is an infinity.
struct Rounded {
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

// Rounds as the unit does with every exception masked; raises precision,
// underflow (tiny after rounding and inexact) and overflow in flags.
Rounded roundToFormat(const Wide& x, Format format, Rounding rounding, std::uint16_t& flags);

Float80 packExtended(const Rounded& r, int precision);

// The bits below a cut, as rounding needs to know them.
enum class Tail { Zero, BelowHalf, Half, AboveHalf };

struct Split {
  std::uint64_t kept;
  Tail tail;
};

// Cuts off the lowest `drop` bits (drop >= 64, so the rest fits 64 bits).
Split splitAt(Uint128 significand, int drop);

bool roundsAway(Tail tail, bool negative, bool odd, Rounding rounding);

}  // namespace vortsg::float80
