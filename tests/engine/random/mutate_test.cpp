/*
 * Tests mutatePatch, which moves a patch under a seed while keeping its kind. Bytes outside the
 * listed ranges must stay as they were. A mutated drawn patch must fit the window, render audibly
 * and stay within the clip limit. The same seed must give the same result, out-of-range values
 * must come back into range, and a patch that fails to render is still moved without changing the
 * numeric mode.
 */
#include "random/mutate.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "mode_fixture.h"
#include "random/randomize.h"
#include "random/sound_check.h"
#include "random/sound_figures.h"
#include "random/window_settings.h"

namespace vortsg {
namespace {

using MutateTest = StartUpModeTest;

// The bytes Mutate may change: the filter values, volume, echo, notes and
// (MELKO) the envelope; every other byte must stay.
template <typename Record>
void expectOnlyMovableBytesChanged(
    const Record& before, const Record& after,
    std::initializer_list<std::pair<std::size_t, std::size_t>> movable) {
  // Compares the two records as raw bytes, padding included, and fails on any byte outside every
  // listed range.
  const auto* a = reinterpret_cast<const unsigned char*>(&before);
  const auto* b = reinterpret_cast<const unsigned char*>(&after);
  for (std::size_t i = 0; i < sizeof(Record); ++i) {
    bool canMove = false;
    // Each range is half-open: it starts at from and covers size bytes.
    for (const auto& [from, size] : movable) canMove = canMove || (i >= from && i < from + size);
    if (!canMove) {
      EXPECT_EQ(a[i], b[i]) << "byte " << i;
    }
  }
}

void expectOnlyMovableBytesChanged(const Patch& before, const Patch& after) {
  // On failure the ASSERT returns from this helper only, so the range checks below are skipped
  // while the calling test carries on.
  ASSERT_EQ(after.kind, before.kind) << "the mode stays";
  // Ranges are byte counts from each starting field, one list for each record layout.
  if (before.kind == PatchKind::Vort)
    expectOnlyMovableBytesChanged(before.vort, after.vort,
                                  {{offsetof(TVORTStruct, fVal0), 32},
                                   {offsetof(TVORTStruct, fVal5), 16},
                                   {offsetof(TVORTStruct, notes), 32}});
  else
    expectOnlyMovableBytesChanged(before.melko, after.melko,
                                  {{offsetof(TMELKOStruct, fVal1), 16},
                                   {offsetof(TMELKOStruct, fVal5), 8},
                                   {offsetof(TMELKOStruct, noteHold), 4},
                                   {offsetof(TMELKOStruct, notes), 32}});
}

// Compares kind and then only the record of that kind, byte for byte, so differences in the other
// record are ignored.
bool same(const Patch& a, const Patch& b) {
  return a.kind == b.kind &&
         (a.kind == PatchKind::Vort ? std::memcmp(&a.vort, &b.vort, sizeof a.vort) == 0
                                    : std::memcmp(&a.melko, &b.melko, sizeof a.melko) == 0);
}

TEST_F(MutateTest, MovesDrawnPatchesALittleAndKeepsTheirPromises) {
  SoundProbe probe;
  int changed = 0, total = 0;
  for (const auto& info : categories()) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      // Each category and kind is drawn once with seed 3, then mutated with seeds 1 to 3.
      const Patch drawn = drawPatch(info.category, kind, 3);
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(std::string(info.name) + " seed " + std::to_string(seed));
        const Patch m = mutatePatch(drawn, seed);
        expectOnlyMovableBytesChanged(drawn, m);
        EXPECT_TRUE(fitsTheWindow(m));
        const SoundCheck c = probe.check(m);
        EXPECT_TRUE(c.rendered) << c.error;
        EXPECT_GE(c.levels.peak, kAudiblePeak);
        EXPECT_TRUE(c.levels.clippedAtMost(kMaxClippedPerMille));
        changed += !same(drawn, m);
        ++total;
      }
    }
  }
  // Integer division sets the bar: with 60 results, for example, at least 54 must differ from
  // their draw.
  EXPECT_GE(changed, total * 9 / 10) << "Mutate nearly always changes something";
}

// Only one-shot categories are checked, and each one's mutated sound must fall silent before the
// end of its rendered image.
TEST_F(MutateTest, OneShotSoundsStillEndWithinTheirPass) {
  SoundProbe probe;
  int changed = 0, total = 0;
  for (const auto& info : categories()) {
    if (!info.oneShot) continue;
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      // Seeds 9, 10 and 12 give explosions whose moved echo rang on.
      for (std::uint64_t seed = 8; seed <= 12; ++seed) {
        SCOPED_TRACE(std::string(info.name) + " seed " + std::to_string(seed));
        const Patch drawn = drawPatch(info.category, kind, seed);
        const Patch m = mutatePatch(drawn, seed);
        ASSERT_TRUE(probe.check(m).rendered);
        // probe.image() is the image from the check just made on m.
        EXPECT_TRUE(endsBeforeItsEnd(probe.image()));
        changed += !same(drawn, m);
        ++total;
      }
    }
  }
  EXPECT_GE(changed, total * 9 / 10) << "Mutate nearly always changes something";
}

TEST_F(MutateTest, TheSameSeedMovesTheSameWay) {
  const Patch drawn = drawPatch(Category::Phrase, PatchKind::Melko, 8);
  EXPECT_TRUE(same(mutatePatch(drawn, 42), mutatePatch(drawn, 42)));
  // Adjacent seeds must give different moves, so the seed reaches the result.
  EXPECT_FALSE(same(mutatePatch(drawn, 42), mutatePatch(drawn, 43)));
}

// Values above, below or outside their range, NaN among them, must come back within the window and
// the named bounds after one mutation.
TEST_F(MutateTest, ValuesBeyondTheControlsComeBackIntoTheirRange) {
  Patch p;
  p.vort.fVal0 = 5.0;
  p.vort.fVal1 = -1.0;
  p.vort.fVal2 = std::numeric_limits<double>::quiet_NaN();
  p.vort.fVal3 = 0.5;
  p.vort.fVal4 = 0.0;  // silent, so no sound promise is kept or broken
  p.vort.fVal5 = 100.0;
  p.vort.fVal6 = 7.0;
  const Patch m = mutatePatch(p, 1);
  EXPECT_TRUE(fitsTheWindow(m));
  EXPECT_LE(m.vort.fVal0, filterValueAt(kFilterUnitsMax));
  EXPECT_GE(m.vort.fVal1, 0.0);
  EXPECT_LE(m.vort.fVal5, volumeAt(kVolumeMax));
  EXPECT_LE(m.vort.fVal6, 1.0);
}

// A MELKO patch that fails to render must still change only within the movable ranges and still
// differ from its input.
TEST_F(MutateTest, APatchThatFailsToRenderIsStillMovedAndKeepsItsMode) {
  Patch p;
  p.kind = PatchKind::Melko;
  p.melko.fVal0 = 1.0f;
  p.melko.fVal2 = 1.0f;
  p.melko.fVal4 = 3.0f;  // the filter terms grow until the render fails
  p.melko.fVal5 = 1.0f;
  p.melko.cVal0 = 1;
  p.melko.cVal2 = 77;
  p.melko.flanger = 1;
  p.melko.strange2 = 5;
  for (int s = 0; s < kSteps; ++s) p.melko.notes[s] = 799;
  SoundProbe probe;
  ASSERT_FALSE(probe.check(p).rendered);
  // Set only after the failed check, so the test sees whether mutatePatch keeps the mode the
  // caller put in force.
  setNumericMode(NumericMode::TruncatingSingle);
  const Patch m = mutatePatch(p, 9);
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle) << "the mode in force is kept";
  expectOnlyMovableBytesChanged(p, m);
  EXPECT_FALSE(same(p, m));
}

}  // namespace
}  // namespace vortsg
