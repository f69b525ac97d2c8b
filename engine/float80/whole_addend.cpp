#include "float80/whole_addend.h"

namespace vortsg::float80 {

WholeAddend WholeAddend::of(Unpacked x) {
  if (isZero(x)) return {0, kWhole};
  if (!isNormal(x)) return {0, kComplete};
  const int power = static_cast<int>(x.exponent()) - kFloat80Bias;
  if (power >= kLimit) return {0, kComplete};
  // Below 2^-33 the fraction is x itself, or one less |x|: far from a half.
  if (power < -33) return x.negative() ? WholeAddend{-1, kAboveHalf} : WholeAddend{0, kBelowHalf};
  // x times 2^96, as fast::wholeOfSum sums it.
  const fast::Uint128 scaled =
      fast::signedAs(fast::shiftedUp(x.significand, power + 33), x.negative());
  const auto high = static_cast<std::int64_t>(scaled >> 64);
  const auto fractionTop = static_cast<std::uint32_t>(high);
  const auto floor = static_cast<std::int32_t>(high >> 32);
  if ((fractionTop | static_cast<std::uint64_t>(scaled)) == 0) return {floor, kWhole};
  if ((fractionTop + 1) >> 1 == 0x40000000u) return {floor, kComplete};
  return {floor, fractionTop < 0x80000000u ? kBelowHalf : kAboveHalf};
}

}  // namespace vortsg::float80
