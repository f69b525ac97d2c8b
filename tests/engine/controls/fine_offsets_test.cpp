#include "controls/fine_offsets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "mode_fixture.h"
#include "support/record_compare.h"

namespace vortsg {
namespace {

using FineOffsetsTest = StartUpModeTest;

TEST_F(FineOffsetsTest, AddsEachFineOffsetToItsFilterValue) {
  TVORTStruct r{};
  r.fVal0 = 0.12;
  r.fVal3 = 1.0;
  r.fVal4 = 0.5;
  const TVORTStruct sum = withFineOffsets(r, {0.00345, 0.0, 0.01, 0.00001});
  EXPECT_EQ(sum.fVal0, 0.12 + 0.00345);
  EXPECT_EQ(sum.fVal2, 0.01);
  EXPECT_EQ(sum.fVal3, 1.00001);
  EXPECT_EQ(sum.fVal4, 0.5);
}

TEST_F(FineOffsetsTest, SumsFollowTheNumericMode) {
  TVORTStruct r{};
  r.fVal0 = 0.12;
  setNumericMode(NumericMode::TruncatingSingle);
  EXPECT_EQ(withFineOffsets(r, {0.00345, 0, 0, 0}).fVal0, static_cast<double>(0x1.f9a6b4p-4f))
      << "cut to 24 bits toward zero";
}

// The overflow is raised wherever the sum is stored (a store the compiler
// moved past the check once hid it).
TEST_F(FineOffsetsTest, OverflowingSumRaises) {
  TVORTStruct r{};
  r.fVal0 = 1.7e308;
  EXPECT_THROW(withFineOffsets(r, {1.7e308, 0.001, 0, 0}), FloatError);
}

// Save writes what a freshly started program writes, whatever mode the
// renders made so far left in force; the mode stays.
TEST_F(FineOffsetsTest, SavedPatchIsTheStartUpModesInEitherMode) {
  TVORTStruct working{};
  working.fVal0 = 0.12;
  working.fVal5 = 0.1;
  const std::array<double, 4> fine{0.00345, 0, 0, 0.00001};
  TMELKOStruct melko{};
  melko.flanger = 1;
  melko.strange2 = 9;
  const EnvelopePositions envelope{100, 200};
  for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
    const Patch fresh = savedPatch(kind, working, fine, envelope, melko);
    EXPECT_EQ(fresh.vort.fVal0, static_cast<double>(real(0.12) + 0.00345));
    setNumericMode(NumericMode::TruncatingSingle);
    const Patch later = savedPatch(kind, working, fine, envelope, melko);
    EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
    setNumericMode(NumericMode::StartUp);
    EXPECT_EQ(later.kind, kind);
    EXPECT_EQ(test::firstDifference(later.vort, fresh.vort), "");
    EXPECT_EQ(test::firstDifference(later.melko, fresh.melko), "");
  }
  const Patch m = savedPatch(PatchKind::Melko, working, fine, envelope, melko);
  EXPECT_EQ(m.melko.fVal5, 0.1f) << "rounded to the nearest single";
  EXPECT_EQ(m.melko.flanger, 1);
  EXPECT_EQ(m.melko.strange2, 9);
  EXPECT_EQ(m.melko.noteRelease, 200);
}

}  // namespace
}  // namespace vortsg
