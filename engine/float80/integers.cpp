// fistp and frndint.
#include <bit>

#include "float80/extended_result.h"
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

namespace {

// An integer rounded from a finite value, and whether rounding dropped any nonzero bits.
struct WholeNumber {
  std::uint64_t magnitude;
  bool inexact;
};

// A finite value below 2^63 in magnitude rounded to an integer.
WholeNumber roundToWhole(const Operand& x, Rounding rounding) {
  // With the significand moved up to bit 127, dropping 127 − exponent bits leaves exactly the
  // integer part. For 2.5 (exponent 1, significand 0xA000000000000000), 126 bits drop, kept is 2,
  // and the rest equals half, so NearestEven stays at 2.
  const Cut c = cutAt(Uint128{x.significand} << 64, 127 - x.exponent);
  // Just below 2^63, rounding away can reach 2^63, which still fits the unsigned magnitude.
  return {c.kept + roundsAway(c, x.negative, rounding), c.rest != 0};
}

}  // namespace

std::int64_t SoftX87::toIntegerInFull(Unpacked v, int bits) {
  const Operand x = unpack(packed(v));
  // With bits 32, limit is 2^31 and the indefinite is −2^31, which the narrowing cast in toInt32
  // keeps unchanged.
  const std::uint64_t limit = std::uint64_t{1} << (bits - 1);
  const auto indefinite = static_cast<std::int64_t>(0 - limit);
  // A zero of either sign gives 0 and raises nothing.
  if (x.kind == Kind::Zero) return 0;
  if (x.kind != Kind::Finite) {
    flags_ |= x87flag::kInvalid;
    return indefinite;
  }
  if (x.exponent >= 63) {
    // From 2^63 up only -2^63 fits, in 64 bits, and it is the indefinite's value.
    const bool minimum =
        bits == 64 && x.negative && x.exponent == 63 && x.significand == kIntegerBit;
    if (!minimum) flags_ |= x87flag::kInvalid;
    return indefinite;
  }
  const WholeNumber w = roundToWhole(x, rounding_);
  // A negative value may reach limit itself, and a positive one only limit − 1. With 32 bits,
  // −2147483648 fits but 2147483648 is invalid.
  if (w.magnitude > (x.negative ? limit : limit - 1)) {
    flags_ |= x87flag::kInvalid;
    return indefinite;
  }
  // Precision is raised only for a result that fits.
  if (w.inexact) flags_ |= x87flag::kPrecision;
  return static_cast<std::int64_t>(x.negative ? 0 - w.magnitude : w.magnitude);
}

Unpacked SoftX87::roundToIntegerInFull(Unpacked held) {
  return unpacked(roundToIntegerInFull(packed(held)));
}

Float80 SoftX87::roundToIntegerInFull(Float80 v) {
  const Operand x = unpack(v);
  switch (x.kind) {
    case Kind::Unsupported:
      flags_ |= x87flag::kInvalid;
      return kRealIndefinite;
    case Kind::SignalingNaN:
      flags_ |= x87flag::kInvalid;
      return quieted(v);
    case Kind::Finite:
      break;
    default:
      return v;
  }
  // The denormal flag is raised before the early return below, so a denormal input always reports
  // it.
  raiseIfDenormal(x, x, flags_);
  // From 2^63 up, the 64-bit significand holds no fraction bits, so the value is already whole and
  // returns unchanged.
  if (x.exponent >= 63) return v;
  const WholeNumber w = roundToWhole(x, rounding_);
  if (w.inexact) flags_ |= x87flag::kPrecision;
  // Rounding to zero keeps the sign, so −0.3 gives −0.
  if (w.magnitude == 0) return packZero(x.negative);
  // Renormalises the magnitude. For 3, shift is 62, the significand is 0xC000000000000000, and the
  // unbiased exponent is 1.
  const int shift = std::countl_zero(w.magnitude);
  return {w.magnitude << shift,
          static_cast<std::uint16_t>((63 - shift + kFloat80Bias) | (x.negative ? 0x8000 : 0))};
}

}  // namespace vortsg
