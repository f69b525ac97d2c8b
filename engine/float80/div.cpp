// fdiv.
#include "float80/extended_result.h"
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

namespace {

// n / d for normalised 64-bit significands: at least 66 quotient bits, the
// last one sticky for a nonzero remainder, as value × 2^66.
Uint128 quotientBits(std::uint64_t n, std::uint64_t d) {
  const Uint128 numerator = Uint128{n} << 64;
  const Uint128 q = numerator / d;
  const Uint128 twiceRest = (numerator % d) << 1;
  const bool nextBit = twiceRest >= d;
  const Uint128 rest = nextBit ? twiceRest - d : twiceRest;
  return (((q << 1) | nextBit) << 1) | (rest != 0);
}

}  // namespace

Float80 SoftX87::div(const Operand& x, const Operand& y) {
  if (const auto nan = nanOrUnsupported(x, y, flags_)) return *nan;
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::Infinity) {
    if (y.kind == Kind::Infinity) {
      flags_ |= x87flag::kInvalid;
      return kRealIndefinite;
    }
    raiseIfDenormal(x, y, flags_);
    return packInfinity(negative);
  }
  if (y.kind == Kind::Zero) {
    // Division by zero outranks the denormal flag.
    flags_ |= x.kind == Kind::Zero ? x87flag::kInvalid : x87flag::kZeroDivide;
    return x.kind == Kind::Zero ? kRealIndefinite : packInfinity(negative);
  }
  raiseIfDenormal(x, y, flags_);
  if (y.kind == Kind::Infinity || x.kind == Kind::Zero) return packZero(negative);
  return roundToExtended(
      normalise(negative, quotientBits(x.significand, y.significand), x.exponent - y.exponent - 66),
      precision_, rounding_, flags_);
}

}  // namespace vortsg
