#include "controls/fine_offsets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "mode_fixture.h"
#include "support/record_compare.h"

namespace vortsg {
namespace {

using FineOffsetsTest = StartUpModeTest;

TEST_F(FineOffsetsTest, AddsForTheScopeAndPutsTheBytesBack) {
  TVORTStruct r{};
  r.fVal0 = 0.12;
  r.fVal3 = 1.0;
  const TVORTStruct before = r;
  {
    FineOffsetsAdded added(r, {0.00345, 0.0, 0.01, 0.00001});
    EXPECT_EQ(r.fVal0, 0.12 + 0.00345);
    EXPECT_EQ(r.fVal2, 0.01);
    EXPECT_EQ(r.fVal3, 1.00001);
  }
  EXPECT_EQ(test::firstDifference(r, before), "");
}

TEST_F(FineOffsetsTest, RestoresAfterAFailureInsideTheScope) {
  TVORTStruct r{};
  r.fVal1 = 0.5;
  const TVORTStruct before = r;
  try {
    FineOffsetsAdded added(r, {0.001, 0.002, 0.003, 0.004});
    throw std::runtime_error("render failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(test::firstDifference(r, before), "");
}

TEST_F(FineOffsetsTest, SumsFollowTheNumericMode) {
  TVORTStruct r{};
  r.fVal0 = 0.12;
  setNumericMode(NumericMode::TruncatingSingle);
  FineOffsetsAdded added(r, {0.00345, 0, 0, 0});
  EXPECT_EQ(r.fVal0, static_cast<double>(0x1.f9a6b4p-4f)) << "cut to 24 bits toward zero";
}

TEST_F(FineOffsetsTest, OverflowingSumRaisesAndChangesNothing) {
  TVORTStruct r{};
  r.fVal0 = 1.7e308;
  r.fVal1 = 0.25;
  const TVORTStruct before = r;
  EXPECT_THROW(FineOffsetsAdded(r, {1.7e308, 0.001, 0, 0}), FloatError);
  EXPECT_EQ(test::firstDifference(r, before), "");
}

}  // namespace
}  // namespace vortsg
