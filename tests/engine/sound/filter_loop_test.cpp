#include "sound/filter_loop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "float80/x87_control.h"
#include "mode_fixture.h"

namespace vortsg {
namespace {

using FilterLoopTest = StartUpModeTest;

TEST_F(FilterLoopTest, FullResonanceHoldsTheOutput) {
  FilterState f;
  f.prevOut = 1234;
  f.filterVel = 55.5;
  f.cutoffDecay = 0.3;
  f.cutoffFall = 0.9;
  f.cutoffBase = 0.1;
  f.resonance = 1.0;
  FilterLoop filter(f);
  for (std::int32_t x : {0, 30000, -30000}) {
    EXPECT_EQ(filter.step(x), 1234);
    EXPECT_EQ(f.filterVel, 0.0);
  }
}

TEST_F(FilterLoopTest, SilenceInSilenceOut) {
  FilterState f;
  f.cutoffDecay = 0.5;
  f.cutoffFall = 0.99;
  f.cutoffBase = 0.2;
  f.resonance = 0.1;
  FilterLoop filter(f);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(filter.step(0), 0);
  EXPECT_EQ(f.filterVel, 0.0);
}

TEST_F(FilterLoopTest, DecaysItsCoefficientAndTracksTheNegatedInput) {
  FilterState f;
  f.cutoffDecay = 0.5;
  f.cutoffFall = 0.5;
  f.cutoffBase = 0.25;
  FilterLoop filter(f);
  // g = 0.25 + 0.25, v = (0 - 0.5 * 1000) * 1 = -500, out = -500
  EXPECT_EQ(filter.step(1000), -500);
  EXPECT_EQ(f.cutoffDecay, 0.25);
  EXPECT_EQ(f.filterVel, -500.0);
  EXPECT_EQ(f.prevOut, -500);
  // g = 0.125 + 0.25, s = 500, v = -500 - 187.5 = -687.5, out = round(-1187.5) = -1188
  EXPECT_EQ(filter.step(1000), -1188);
  EXPECT_EQ(f.prevOut, -1188);
}

// The output is rounded in a register; only its conversion to an integer
// tells that it left the range.
TEST_F(FilterLoopTest, AnOutputOutOfTheIntegerRangeGivesIntMinAndTheInvalidFlag) {
  FilterState f;
  f.cutoffBase = -1000.0;
  FilterLoop filter(f);
  clearFloatFlags();
  EXPECT_EQ(filter.step(30000), 30000 * 1000);
  EXPECT_EQ(floatStatus() & kErrorFlags, 0);
  EXPECT_EQ(filter.step(30000), INT32_MIN);
  EXPECT_EQ(f.prevOut, INT32_MIN);
  EXPECT_EQ(floatStatus() & kErrorFlags, kFlagInvalid);
  clearFloatFlags();
}

// A velocity stored as a subnormal double raises the denormal flag where it
// is loaded back, at the next sample, and not before.
TEST_F(FilterLoopTest, ASubnormalVelocityFlagsItsLoadAtTheNextSample) {
  FilterState f;
  f.filterVel = std::ldexp(1.0, -1022);  // the smallest normal double
  f.resonance = 0.5;
  FilterLoop filter(f);
  clearFloatFlags();
  EXPECT_EQ(filter.step(0), 0);
  EXPECT_EQ(f.filterVel, std::ldexp(1.0, -1023));
  EXPECT_EQ(floatStatus() & x87flag::kDenormal, 0);
  EXPECT_EQ(filter.step(0), 0);
  EXPECT_EQ(f.filterVel, std::ldexp(1.0, -1024));
  EXPECT_EQ(floatStatus() & x87flag::kDenormal, x87flag::kDenormal);
  clearFloatFlags();
}

TEST_F(FilterLoopTest, TheOutputIsRoundedAsTheModeSays) {
  // v = (0 + 0.9 * 3) * 1 = 2.7
  const struct {
    NumericMode mode;
    std::int32_t out;
  } cases[] = {{NumericMode::StartUp, 3}, {NumericMode::TruncatingSingle, 2}};
  for (const auto& c : cases) {
    setNumericMode(c.mode);
    FilterState f;
    f.cutoffBase = -0.9;
    FilterLoop filter(f);
    EXPECT_EQ(filter.step(3), c.out);
  }
}

}  // namespace
}  // namespace vortsg
