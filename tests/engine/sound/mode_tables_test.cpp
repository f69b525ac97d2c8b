#include "sound/mode_tables.h"

#include <gtest/gtest.h>

#include "float80/x87_control.h"
#include "mode_fixture.h"
#include "sound/reference/shape.h"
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
    ASSERT_TRUE(sameBits(t.exact.value(i), shape)) << i;
    ASSERT_EQ(t.whole[i], toIntUnchecked(shape)) << i;
  }
}

// A shaped wave's sum with a table entry gives what a sum with the real
// gives, flags included, for every phase and bases across the range.
TEST_P(ModeTablesTest, ShapeSumsAreThoseOfTheReals) {
  const ShapeTable& t = shapeTable();
  for (int i = 0; i < kPhases; ++i) {
    for (const std::int32_t n :
         {0, 1, -1, 32774, -32774, t.whole[(static_cast<unsigned>(i) * 40503u) & 0xFFFFu]}) {
      clearFloatFlags();
      const std::int32_t expected = toIntOfSum(t.exact.value(i), n);
      const std::uint16_t flags = floatStatus() & x87flag::kAll;
      clearFloatFlags();
      ASSERT_EQ(t.exact.toIntOfSum(i, n), expected) << i << " + " << n;
      ASSERT_EQ(floatStatus() & x87flag::kAll, flags) << i << " + " << n;
    }
  }
}

// The shape at the ends of the phase, written out: the renderers and the
// frozen reference compute it on the same arithmetic, so only literals catch
// a fault that moves both.
TEST_P(ModeTablesTest, ShapeAtTheEndsOfThePhase) {
  const bool startUp = GetParam() == NumericMode::StartUp;
  const struct {
    std::int16_t phase;
    Float80 bits;
    std::int32_t whole;
  } cases[] = {
      // -32774.00064092... and, to 24 bits toward zero, -32773.99609375
      {-32768,
       startUp ? Float80{0x8006002A00E003F0u, 0xC00E} : Float80{0x8005FF0000000000u, 0xC00E},
       startUp ? -32774 : -32773},
      {0, Float80{0, 0}, 0},
      // 32760.00064085... and 32759.986328125
      {1, startUp ? Float80{0xFFF00053FF8FFF20u, 0x400D} : Float80{0xFFEFF90000000000u, 0x400D},
       startUp ? 32760 : 32759},
      {32767, Float80{0, 0}, 0},
  };
  for (const auto& c : cases) {
    for (const Real shape : {Shape(c.phase), reference::Shape(c.phase)}) {
      const Float80 bits = bitsOf(shape);
      EXPECT_EQ(bits.significand, c.bits.significand) << c.phase;
      EXPECT_EQ(bits.signExponent, c.bits.signExponent) << c.phase;
      EXPECT_EQ(toIntUnchecked(shape), c.whole) << c.phase;
    }
    EXPECT_EQ(shapeTable().whole[static_cast<std::uint16_t>(c.phase)], c.whole) << c.phase;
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
