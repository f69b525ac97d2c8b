// fmul.
#include "float80/extended_result.h"
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

Float80 SoftX87::mul(const Operand& x, const Operand& y) {
  // NaN and unsupported operands are checked first, so they win over infinity times zero.
  if (const auto nan = nanOrUnsupported(x, y, flags_)) return *nan;
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::Infinity || y.kind == Kind::Infinity) {
    if (x.kind == Kind::Zero || y.kind == Kind::Zero) {
      flags_ |= x87flag::kInvalid;
      return kRealIndefinite;
    }
    // An infinite result still reports a denormal operand.
    raiseIfDenormal(x, y, flags_);
    return packInfinity(negative);
  }
  raiseIfDenormal(x, y, flags_);
  // A zero result also reports a denormal operand first.
  if (x.kind == Kind::Zero || y.kind == Kind::Zero) return packZero(negative);
  // The 128-bit product is exact.
  const Uint128 product = Uint128{x.significand} * y.significand;
  // Each significand lies in [2^63, 2^64), so the product is significand × 2^(ex + ey − 126).
  // normalise then moves its top bit to 127.
  return roundToExtended(normalise(negative, product, x.exponent + y.exponent - 126), precision_,
                         rounding_, flags_);
}

// Going through the packed encoding classifies each operand anew.
Unpacked SoftX87::mulInFull(Unpacked a, Unpacked b) {
  return unpacked(mul(unpack(packed(a)), unpack(packed(b))));
}

}  // namespace vortsg
