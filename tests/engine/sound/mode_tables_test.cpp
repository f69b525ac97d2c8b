#include "sound/mode_tables.h"

#include <gtest/gtest.h>

#include "mode_fixture.h"
#include "sound/shape.h"

namespace vortsg {
namespace {

// The tables hold the renderers' arithmetic bit for bit: a split real sums
// to exactly the real of its mode.
class ModeTablesTest : public StartUpModeTest, public ::testing::WithParamInterface<NumericMode> {
 protected:
  void SetUp() override { setNumericMode(GetParam()); }
  static bool sameBits(Real a, Real b) { return bitsOf(a) == bitsOf(b); }
};

TEST_P(ModeTablesTest, ShapeTableHoldsShapeOfEveryPhase) {
  const ShapeTable& t = shapeTable();
  for (int i = 0; i < kPhases; ++i) {
    const Real shape = Shape(static_cast<std::int16_t>(i));
    ASSERT_TRUE(sameBits(t.exact[i].value(), shape)) << i;
    ASSERT_EQ(t.whole[i], toIntUnchecked(shape)) << i;
  }
}

TEST_P(ModeTablesTest, MelkoBaseTableHoldsTheBaseTermOfEveryPhase) {
  const MelkoBaseTable& t = melkoBaseTable();
  for (int i = 0; i < kPhases; ++i) {
    const Real u = (Real(32767.0) - real(static_cast<std::int16_t>(i))) / Real(32767.0);
    ASSERT_EQ(t[i], toIntUnchecked(seventhPowerSpike(u))) << i;
  }
}

TEST_P(ModeTablesTest, RampsHoldTheQuotients) {
  const RampTables& t = rampTables();
  for (int j = 0; j < kStepSamples; ++j)
    ASSERT_TRUE(sameBits(t.fade[j].value(), Real(1.0) - real(j) / Real(3529.0))) << j;
  for (int j = 0; j < kGlideSamples; ++j) {
    ASSERT_TRUE(sameBits(t.glideFrom[j].value(), (Real(3529.0) - real(2 * j)) / Real(3529.0))) << j;
    ASSERT_TRUE(sameBits(t.glideTo[j].value(), real(2 * j) / Real(3529.0))) << j;
  }
}

TEST_P(ModeTablesTest, EachModeHasItsOwnTables) {
  const ShapeTable* mine = &shapeTable();
  setNumericMode(GetParam() == NumericMode::StartUp ? NumericMode::TruncatingSingle
                                                    : NumericMode::StartUp);
  EXPECT_NE(&shapeTable(), mine);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModeTablesTest,
                         ::testing::Values(NumericMode::StartUp, NumericMode::TruncatingSingle),
                         [](const auto& info) {
                           return info.param == NumericMode::StartUp ? "StartUp" : "Truncating";
                         });

}  // namespace
}  // namespace vortsg
