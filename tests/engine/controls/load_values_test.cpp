/*
 * Tests how a load turns saved record values back into slider positions, with each test starting
 * in the start-up numeric mode. splitSaved builds the sum a save writes for a coarse and fine
 * filter pair, then splits it as a load does: first the fine offset and its position, then the
 * coarse part. Other tests check rounding in the start-up mode against truncation in the
 * truncating mode. They also check that checkRecordFitsTheWindow refuses NaN, infinite and
 * out-of-integer values and leaves the mode unchanged.
 */
#include "controls/load_values.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>

#include "controls/control_values.h"
#include "controls/slider_table.h"
#include "mode_fixture.h"

namespace vortsg {
namespace {

using LoadValuesTest = StartUpModeTest;

// What a save writes for coarse and fine slider positions, and how the load
// splits it back.
struct Split {
  std::int64_t coarse, fine;
};
// The coarse part is taken using the offset of the fine position actually found, not the raw fine
// offset. That way a fine step lost to rounding shows up in the fine slider alone.
Split splitSaved(int coarsePos, int finePos) {
  constexpr int kCoarseMax = sliders::kStartFilterFreq.max;
  constexpr int kFineMax = sliders::kStartFilterFreqFine.max;
  const double saved = static_cast<double>(real(coarseFilterValue(coarsePos, kCoarseMax)) +
                                           fineFilterOffset(finePos, kFineMax));
  const double fine = fineOffsetOf(saved);
  const std::int64_t finePos2 = finePosition(kFineMax, fine);
  const double coarse = coarsePartOf(saved, fineFilterOffset(static_cast<int>(finePos2), kFineMax));
  return {coarsePosition(kCoarseMax, coarse), finePos2};
}

TEST_F(LoadValuesTest, FilterValuesSplitBackIntoTheirSliders) {
  const Split a = splitSaved(25, 500);
  EXPECT_EQ(a.coarse, 25);
  EXPECT_EQ(a.fine, 500);
  // Coarse 12 with fine 345 sums to a double just under its decimal value, so the fine position
  // truncates to 344 while the coarse stays at 12.
  const Split b = splitSaved(12, 345);
  EXPECT_EQ(b.coarse, 12);
  EXPECT_EQ(b.fine, 344) << "the sum lies just below 0.12345: one fine step is lost";
}

TEST_F(LoadValuesTest, OtherSlidersRoundInTheStartUpModeAndTruncateAfter) {
  constexpr int kLoopMax = sliders::kLoopEnvelopeFall.max;
  constexpr int kEchoMax = sliders::kEchoFeedback.max;
  // One step is 0.001, so 0.001 maps to position 1, and the top value 3.0 maps to the slider's
  // maximum.
  EXPECT_EQ(loopEnvelopePosition(kLoopMax, 0.001), 1);
  EXPECT_EQ(loopEnvelopePosition(kLoopMax, 3.0), kLoopMax);
  EXPECT_EQ(volumePosition(sliders::kVolume.max, 1.5), sliders::kVolume.max / 2);
  // 0.2996 is 299.6 steps: rounding gives 300 here, and truncation in the next mode gives 299.
  EXPECT_EQ(echoPosition(kEchoMax, 0.2996), 300);
  setNumericMode(NumericMode::TruncatingSingle);
  EXPECT_EQ(echoPosition(kEchoMax, 0.2996), 299);
  EXPECT_EQ(coarsePosition(sliders::kStartFilterFreq.max, 5.0), 500)
      << "the slider clamps it, not the conversion";
}

TEST_F(LoadValuesTest, HostileValuesAreRefusedBeforeAnythingChanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::size_t offset;  // of the double in the packed record
    double value;
  } cases[] = {
      {"NaN filter value", offsetof(TVORTStruct, fVal0), nan},
      {"infinite filter value", offsetof(TVORTStruct, fVal3), inf},
      {"filter value beyond 64 bits", offsetof(TVORTStruct, fVal1), 1e300},
      {"loop envelope beyond 32 bits", offsetof(TVORTStruct, fVal4), 1e7},
      {"NaN volume", offsetof(TVORTStruct, fVal5), nan},
      {"negative echo beyond 32 bits", offsetof(TVORTStruct, fVal6), -3e6},
  };
  for (const auto& c : cases) {
    TVORTStruct r{};
    // The bytes are copied in because a field of the packed record need not be aligned for a
    // double reference.
    std::memcpy(reinterpret_cast<char*>(&r) + c.offset, &c.value, sizeof c.value);
    EXPECT_THROW(checkRecordFitsTheWindow(r), FloatError) << c.what;
    // Each refusal leaves the numeric mode unchanged.
    EXPECT_EQ(numericMode(), NumericMode::StartUp);
  }
  TVORTStruct fine{};
  // At a thousand positions per unit, 1e6 becomes 1e9 and fits in 32 bits, while 1e7 would become
  // 1e10 and would not.
  fine.fVal0 = 5.0;
  fine.fVal4 = -1e5;
  fine.fVal6 = 1e6;
  EXPECT_NO_THROW(checkRecordFitsTheWindow(fine))
      << "out of the sliders' range, not of the integers";
}

}  // namespace
}  // namespace vortsg
