/*
 * Checks nearestPowerOfTen(k) against three independent answers. For k up to 19 the answer is the
 * exact integer power. For 28 and 30 it is a fixed Float80 whose significand had to round one way
 * or the other. On x86-64, for k up to 400, it is the long double that strtold reads from "1e<k>".
 * A Float80 is compared as its 64-bit significand and its sign-and-exponent field.
 */
#include "text/powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vortsg {
namespace {

TEST(PowersOfTenTest, SmallPowersAreExact) {
  std::uint64_t power = 1;
  for (int k = 0; k <= 19; ++k, power *= 10) {
    const Float80 p = nearestPowerOfTen(k);
    // Normalizing shifts the top set bit into bit 63, so the exponent field is the bias plus 63
    // less the shift; for 10 the shift is 60, giving the bias plus 3, since 10 is 1.25 times 2^3.
    const int shift = std::countl_zero(power);
    EXPECT_EQ(p.significand, power << shift) << k;
    EXPECT_EQ(p.signExponent, kFloat80Bias + 63 - shift) << k;
  }
}

// From 10^28 on the significand has more than 64 bits: the dropped ones
// round it down or up.
TEST(PowersOfTenTest, LargerPowersRoundToTheNearest) {
  const struct {
    int k;
    Float80 nearest;
  } cases[] = {
      {28, {0x813F3978F8940984, 0x405C}},  // down
      {30, {0xC9F2C9CD04674EDF, 0x4062}},  // up
  };
  for (const auto& c : cases) EXPECT_EQ(nearestPowerOfTen(c.k), c.nearest) << c.k;
}

TEST(PowersOfTenTest, EveryPowerIsTheCorrectlyRoundedReading) {
#if defined(__x86_64__)
  for (int k = 0; k <= 400; ++k) {
    const long double read = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
    Float80 expected;
    // On x86-64 a long double lies in memory as the 8-byte significand followed by the 2-byte sign
    // and exponent, so these two copies split it into Float80's fields.
    std::memcpy(&expected.significand, &read, 8);
    std::memcpy(&expected.signExponent, reinterpret_cast<const char*>(&read) + 8, 2);
    ASSERT_EQ(nearestPowerOfTen(k), expected) << k;
  }
#else
  GTEST_SKIP() << "long double is the 80-bit format only on x86-64";
#endif
}

}  // namespace
}  // namespace vortsg
