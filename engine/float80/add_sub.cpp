// fadd and fsub.
#include "float80/extended_result.h"
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

namespace {

Uint128 shiftRightSticky(Uint128 v, int count) {
  if (count == 0) return v;
  if (count >= 128) return v != 0;
  return (v >> count) | ((v << (128 - count)) != 0);
}

// The exact sum of two nonzero finite values, or nothing when it is zero.
// Bits shifted out of the smaller one fold into a sticky bit far below the
// last bit rounding can keep. Signs of random data are unpredictable, so the
// choices are made without branches.
std::optional<Wide> exactSum(const Operand& x, const Operand& y) {
  const bool xLarger =
      x.exponent > y.exponent || (x.exponent == y.exponent && x.significand >= y.significand);
  const Operand& big = xLarger ? x : y;
  const Operand& small = xLarger ? y : x;
  // One bit of headroom for a carry.
  const Uint128 b = Uint128{big.significand} << 63;
  const Uint128 s =
      shiftRightSticky(Uint128{small.significand} << 63, big.exponent - small.exponent);
  // All ones when the signs differ: s is then negated, and b >= s.
  const Uint128 negate = Uint128{0} - (big.negative != small.negative);
  const Uint128 sum = b + ((s ^ negate) - negate);
  if (sum == 0) return std::nullopt;
  return normalise(big.negative, sum, big.exponent - 126);
}

}  // namespace

Float80 SoftX87::add(const Operand& x, const Operand& y) {
  if (const auto nan = nanOrUnsupported(x, y, flags_)) return *nan;
  return sumOfNumbers(x, y);
}

Float80 SoftX87::sub(const Operand& x, Operand y) {
  // A NaN subtrahend comes out with its own sign.
  if (const auto nan = nanOrUnsupported(x, y, flags_)) return *nan;
  y.negative = !y.negative;
  return sumOfNumbers(x, y);
}

// A zero operand is common enough to come before the complete operation: a
// table's split real computed in the truncating mode has a zero low part.
Unpacked SoftX87::addInFull(Unpacked a, Unpacked b) {
  if (const auto r = inRenderMode([&](Precision precision, Rounding rounding) {
        return fast::sumWithZero(a, b, false, precision, rounding, inexact_);
      }))
    return *r;
  return unpacked(add(unpack(packed(a)), unpack(packed(b))));
}

Unpacked SoftX87::subInFull(Unpacked a, Unpacked b) {
  if (const auto r = inRenderMode([&](Precision precision, Rounding rounding) {
        return fast::sumWithZero(a, b, true, precision, rounding, inexact_);
      }))
    return *r;
  return unpacked(sub(unpack(packed(a)), unpack(packed(b))));
}

Float80 SoftX87::sumOfNumbers(const Operand& x, const Operand& y) {
  if (x.kind == Kind::Infinity || y.kind == Kind::Infinity) {
    if (x.kind == y.kind && x.negative != y.negative) {
      flags_ |= x87flag::kInvalid;
      return kRealIndefinite;
    }
    raiseIfDenormal(x, y, flags_);
    return packInfinity(x.kind == Kind::Infinity ? x.negative : y.negative);
  }
  raiseIfDenormal(x, y, flags_);
  // An exact zero sum is +0, or -0 when rounding down, unless both terms are -0.
  const bool zeroNegative = x.negative == y.negative ? x.negative : rounding_ == Rounding::Down;
  if (x.kind == Kind::Zero && y.kind == Kind::Zero) return packZero(zeroNegative);
  // A zero term still leaves the other to be rounded to the precision control.
  if (x.kind == Kind::Zero) return roundToExtended(widen(y), precision_, rounding_, flags_);
  if (y.kind == Kind::Zero) return roundToExtended(widen(x), precision_, rounding_, flags_);
  const auto sum = exactSum(x, y);
  if (!sum) return packZero(zeroNegative);
  return roundToExtended(*sum, precision_, rounding_, flags_);
}

}  // namespace vortsg
