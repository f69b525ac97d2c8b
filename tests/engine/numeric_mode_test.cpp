/*
 * Checks how the two numeric modes shape ToInt, division, truncation and the fractional part.
 * Start-up mode rounds to nearest even and keeps a 64-bit significand until a value is stored;
 * truncating mode cuts results to 24 bits toward zero. The fixture sets start-up mode before and
 * after each test, so a mode switched inside one test cannot leak into the next.
 */
#include "numeric_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mode_fixture.h"

namespace vortsg {
namespace {

using NumericModeTest = StartUpModeTest;

struct ToIntCase {
  NumericMode mode;
  Real in;
  std::int32_t out;
};

// Start-up ties go to even (2.5 → 2, 3.5 → 4, −2.5 → −2), while truncating mode drops the fraction
// for both signs. The last cases of each mode lie within the rounding distance of the int32 bounds
// and must still convert.
TEST_F(NumericModeTest, ToIntRoundsAsTheModeSays) {
  const ToIntCase cases[] = {
      {NumericMode::StartUp, Real(2.5), 2},
      {NumericMode::StartUp, Real(3.5), 4},
      {NumericMode::StartUp, Real(-2.5), -2},
      {NumericMode::StartUp, Real(-2.6), -3},
      {NumericMode::StartUp, Real(2147483647.4), 2147483647},
      {NumericMode::StartUp, Real(-2147483648.4), -2147483647 - 1},
      {NumericMode::TruncatingSingle, Real(2.9), 2},
      {NumericMode::TruncatingSingle, Real(-2.9), -2},
      {NumericMode::TruncatingSingle, Real(2147483647.9), 2147483647},
      {NumericMode::TruncatingSingle, Real(-2147483648.9), -2147483647 - 1},
  };
  for (const auto& c : cases) {
    setNumericMode(c.mode);
    EXPECT_EQ(ToInt(c.in), c.out) << static_cast<double>(c.in);
  }
}

// The range is checked on the rounded value: 2147483647.5 ties to the even 2147483648 and fails,
// while 2147483647.4 in the previous test passes. The indefinite value and the infinity built from
// raw bits fail as well.
TEST_F(NumericModeTest, ToIntJudgesTheRangeAfterRounding) {
  const struct {
    NumericMode mode;
    Real in;
  } failing[] = {
      {NumericMode::StartUp, Real(2147483647.5)},
      {NumericMode::StartUp, Real(-2147483648.6)},
      {NumericMode::TruncatingSingle, Real(2147483648.0)},
      {NumericMode::StartUp, realFromBits(kRealIndefinite)},
      {NumericMode::StartUp, realFromBits({kIntegerBit, kFloat80MaxExponent})},
  };
  for (const auto& c : failing) {
    setNumericMode(c.mode);
    try {
      ToInt(c.in);
      ADD_FAILURE() << "no error for " << static_cast<double>(c.in);
    } catch (const FloatError& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
      EXPECT_EQ(numericMode(), NumericMode::StartUp) << "an error restores the start-up mode";
    }
  }
}

TEST_F(NumericModeTest, TruncatingModeCutsResultsToTwentyFourBitsTowardZero) {
  setNumericMode(NumericMode::TruncatingSingle);
  const Real third = real(Real(1.0)) / Real(3.0);
  const double stored = static_cast<double>(third);
  EXPECT_EQ(stored, 0x1.555554p-2) << "the single below 1/3, not the nearest 0x1.555556p-2";
  const Real negative = real(Real(-1.0)) / Real(3.0);
  // Toward zero shrinks the magnitude, so the negative quotient is the exact mirror of the
  // positive one.
  EXPECT_EQ(static_cast<double>(negative), -0.333333313465118408203125);
}

TEST_F(NumericModeTest, StartUpModeKeepsSixtyFourBitsUntilStored) {
  const Real third = real(Real(1.0)) / Real(3.0);
  EXPECT_EQ(static_cast<double>(third), 1.0 / 3.0);
  EXPECT_NE(third, static_cast<Real>(1.0 / 3.0)) << "a 64-bit significand, not a double";
}

TEST_F(NumericModeTest, ModeStaysUntilChanged) {
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
  setNumericMode(NumericMode::TruncatingSingle);
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
  {
    // Leaving this scope must bring back the truncating mode that was in force on entry.
    ScopedNumericMode nearest(NumericMode::StartUp);
    EXPECT_EQ(numericMode(), NumericMode::StartUp);
  }
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
}

TEST_F(NumericModeTest, TruncAndFracAreExactInEitherMode) {
  const Real x = Real(12.345678901234567);
  const Real fraction = x - Real(12.0);  // exact with a 64-bit significand
  for (NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
    setNumericMode(mode);
    EXPECT_EQ(truncToward0(Real(2.75)), Real(2.0));
    EXPECT_EQ(truncToward0(Real(-2.75)), Real(-2.0));
    EXPECT_EQ(fracPart(Real(-2.75)), Real(-0.75));
    EXPECT_EQ(fracPart(x), fraction) << "no 24-bit cut in the fractional part";
  }
}

TEST_F(NumericModeTest, ErrorTextsAreTheProgramsOwn) {
  EXPECT_STREQ(FloatError(FloatFault::Invalid).what(), "Invalid floating point operation");
  EXPECT_STREQ(FloatError(FloatFault::DivideByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(FloatError(FloatFault::Overflow).what(), "Floating point overflow");
}

}  // namespace
}  // namespace vortsg
