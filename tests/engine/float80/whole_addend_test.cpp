// A readied real gives every sum with a whole number the integer and flags
// of the complete operations, under both render controls, or leaves the sum
// to them where it cannot.
#include "float80/whole_addend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "float80/soft_x87.h"

namespace vortsg {
namespace {

// Builds a value from its raw fields; the aggregate takes the significand first and the
// sign-exponent word second, which is the reverse of the parameter order.
constexpr Float80 X(std::uint16_t signExponent, std::uint64_t significand) {
  return {significand, signExponent};
}

// Converts through the software unit; every double fits the 64-bit significand, so the addend
// holds the double's value exactly.
Float80 exactly(double v) { return SoftX87().fromDouble(v); }

struct Addend {
  const char* what;
  Float80 x;
  bool readied;  // whether sums with n below 2^20 take the integer path
};

// Values at a half or within 2^-40 of one are expected to be refused, and values 2^-31 from a half
// accepted, so the boundary lies between those distances; 2^20 and above, denormals and infinities
// are refused too.
const Addend kAddends[] = {
    {"whole", exactly(3.0), true},
    {"negative whole", exactly(-3.0), true},
    {"zero", exactly(0.0), true},
    {"negative zero", exactly(-0.0), true},
    {"a half exactly", exactly(2.5), false},
    {"a negative half", exactly(-2.5), false},
    {"within 2^-32 above a half", exactly(2.5 + std::ldexp(1.0, -40)), false},
    {"within 2^-32 below a half", exactly(2.5 - std::ldexp(1.0, -40)), false},
    {"just over 2^-32 above a half", exactly(2.5 + std::ldexp(1.0, -31)), true},
    {"just over 2^-32 below a half", exactly(2.5 - std::ldexp(1.0, -31)), true},
    {"negative, above the half", exactly(-2.5 + std::ldexp(1.0, -31)), true},
    {"the largest below one", X(0x3FFE, ~std::uint64_t{0}), true},
    {"tiny", exactly(std::ldexp(1.0, -40)), true},
    {"negative tiny", exactly(-std::ldexp(1.0, -40)), true},
    {"just below 2^20", exactly(std::ldexp(1.0, 20) - 0.25), true},
    {"2^20", exactly(std::ldexp(1.0, 20)), false},
    {"a denormal", X(0x0000, 1), false},
    {"an infinity", X(0x7FFF, kIntegerBit), false},
};

// Covers both ends of the accepted range, ±(2^20 − 1), and values just outside it, 2^20 and
// INT32_MIN, for which the integer path must decline.
const std::int32_t kWholes[] = {0,       1,        -1, 5, -5, (1 << 20) - 1, -((1 << 20) - 1),
                                1 << 20, INT32_MIN};

TEST(WholeAddend, EverySumIsTheCompleteOperations) {
  // Open range: ±2^20 are outside, so ±(2^20 − 1) are the largest magnitudes taken.
  const auto inRange = [](std::int32_t n) { return n > -(1 << 20) && n < (1 << 20); };
  // Nearest-even is paired with extended precision and toward-zero with single precision; the
  // second test shows these two pairs are the only controls served.
  for (const auto rounding : {Rounding::NearestEven, Rounding::TowardZero}) {
    const auto control = makeControlWord(
        rounding == Rounding::NearestEven ? Precision::Extended : Precision::Single, rounding);
    for (const Addend& a : kAddends) {
      // Readied once and reused under both controls, so the readied form cannot depend on the
      // control word.
      const auto readied = float80::WholeAddend::of(float80::unpacked(a.x));
      for (const std::int32_t n : kWholes) {
        SCOPED_TRACE(std::string(a.what) + ", n = " + std::to_string(n) +
                     (rounding == Rounding::NearestEven ? ", to nearest" : ", toward zero"));
        // A fresh unit for each case, so the flags compared below come from this sum alone.
        SoftX87 complete;
        complete.setControlWord(control);
        const std::int32_t expected = complete.toInt32(complete.add(a.x, SoftX87::fromInt32(n)));
        SoftX87 unit;
        unit.setControlWord(control);
        const auto sum = unit.toInt32OfSum(readied, n);
        // An empty result means the caller must fall back to the complete operations.
        ASSERT_EQ(static_cast<bool>(sum), a.readied && inRange(n));
        if (!sum) continue;
        EXPECT_EQ(*sum, expected);
        // For example, 3.5 + 2^-31 with n = 1 rounds to 4 to nearest and to 4 toward zero, and
        // both paths must raise the precision flag.
        EXPECT_EQ(unit.flags(), complete.flags());
      }
    }
  }
}

// Under any other control every sum takes the complete operations.
TEST(WholeAddend, OtherControlsLeaveTheSum) {
  const auto readied = float80::WholeAddend::of(float80::unpacked(exactly(3.25)));
  for (const auto control : {makeControlWord(Precision::Double, Rounding::NearestEven),
                             makeControlWord(Precision::Extended, Rounding::TowardZero),
                             makeControlWord(Precision::Single, Rounding::Up)}) {
    SoftX87 unit;
    unit.setControlWord(control);
    EXPECT_FALSE(unit.toInt32OfSum(readied, 1)) << control;
  }
}

}  // namespace
}  // namespace vortsg
