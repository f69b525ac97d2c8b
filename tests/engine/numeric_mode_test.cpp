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
  long double in;
  std::int32_t out;
};

TEST_F(NumericModeTest, ToIntRoundsAsTheModeSays) {
  const ToIntCase cases[] = {
      {NumericMode::StartUp, 2.5L, 2},
      {NumericMode::StartUp, 3.5L, 4},
      {NumericMode::StartUp, -2.5L, -2},
      {NumericMode::StartUp, -2.6L, -3},
      {NumericMode::StartUp, 2147483647.4L, 2147483647},
      {NumericMode::StartUp, -2147483648.4L, -2147483647 - 1},
      {NumericMode::TruncatingSingle, 2.9L, 2},
      {NumericMode::TruncatingSingle, -2.9L, -2},
      {NumericMode::TruncatingSingle, 2147483647.9L, 2147483647},
      {NumericMode::TruncatingSingle, -2147483648.9L, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    setNumericMode(c.mode);
    EXPECT_EQ(ToInt(c.in), c.out) << static_cast<double>(c.in);
  }
}

TEST_F(NumericModeTest, ToIntJudgesTheRangeAfterRounding) {
  const struct {
    NumericMode mode;
    long double in;
  } failing[] = {
      {NumericMode::StartUp, 2147483647.5L},
      {NumericMode::StartUp, -2147483648.6L},
      {NumericMode::TruncatingSingle, 2147483648.0L},
      {NumericMode::StartUp, std::numeric_limits<long double>::quiet_NaN()},
      {NumericMode::StartUp, std::numeric_limits<long double>::infinity()},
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
  const long double third = onX87(1.0L) / 3.0L;
  const double stored = static_cast<double>(third);
  EXPECT_EQ(stored, 0x1.555554p-2) << "the single below 1/3, not the nearest 0x1.555556p-2";
  const long double negative = onX87(-1.0L) / 3.0L;
  EXPECT_EQ(static_cast<double>(negative), -0.333333313465118408203125);
}

TEST_F(NumericModeTest, StartUpModeKeepsSixtyFourBitsUntilStored) {
  const long double third = onX87(1.0L) / 3.0L;
  EXPECT_EQ(static_cast<double>(third), 1.0 / 3.0);
  EXPECT_NE(third, static_cast<long double>(1.0 / 3.0)) << "a 64-bit significand, not a double";
}

TEST_F(NumericModeTest, ModeStaysUntilChanged) {
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
  setNumericMode(NumericMode::TruncatingSingle);
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
  {
    ScopedNumericMode nearest(NumericMode::StartUp);
    EXPECT_EQ(numericMode(), NumericMode::StartUp);
  }
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
}

TEST_F(NumericModeTest, TruncAndFracAreExactInEitherMode) {
  for (NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
    setNumericMode(mode);
    EXPECT_EQ(truncToward0(2.75L), 2.0L);
    EXPECT_EQ(truncToward0(-2.75L), -2.0L);
    EXPECT_EQ(fracPart(-2.75L), -0.75L);
    const long double x = 12.345678901234567L;
    EXPECT_EQ(fracPart(x), x - 12.0L) << "no 24-bit cut in the fractional part";
  }
}

TEST_F(NumericModeTest, ErrorTextsAreTheProgramsOwn) {
  EXPECT_STREQ(FloatError(FloatFault::Invalid).what(), "Invalid floating point operation");
  EXPECT_STREQ(FloatError(FloatFault::DivideByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(FloatError(FloatFault::Overflow).what(), "Floating point overflow");
}

}  // namespace
}  // namespace vortsg
