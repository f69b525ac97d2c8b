/*
 * Checks how WindowSettings slider positions become the values Save writes, and how values read
 * back into positions. Filter units split into a coarse and a fine slider, and each slider has a
 * value function and its inverse. VORT and MELKO records are both built from one set of settings.
 * The tests also require the records to come out byte for byte the same in both numeric modes.
 * Setting every slider by hand from a drawn patch must give the same saved patch. The fixture
 * starts each test in StartUp mode, and tests that switch modes put StartUp back where later steps
 * rely on it.
 */
#include "random/window_settings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "controls/control_values.h"
#include "controls/fine_offsets.h"
#include "mode_fixture.h"

namespace vortsg {
namespace {

using WindowSettingsTest = StartUpModeTest;

// What Save writes for a coarse and a fine filter slider position.
double savedFilterValue(int coarse, int fine) {
  // Adds the fine offset to the coarse value as real() gives it, then widens to double, so that
  // tests can compare against it bit for bit.
  return static_cast<double>(real(coarseFilterValue(coarse, kCoarseFilterMax)) +
                             fineFilterOffset(fine, kFineFilterMax));
}

// Coarse is the thousands and fine the remainder, so 12345 splits into 12 and 345. At the top,
// coarse stops at 100 and fine takes up to 1000, giving 101000 as 100 and 1000. Units beyond
// either end clamp to 101000 or to 0.
TEST_F(WindowSettingsTest, FilterUnitsAreTheTwoSlidersAsSaveAddsThem) {
  const struct {
    int units, coarse, fine;
  } cases[] = {{0, 0, 0},           {1, 0, 1},           {12345, 12, 345},
               {99953, 99, 953},    {100000, 100, 0},    {100999, 100, 999},
               {101000, 100, 1000}, {200000, 100, 1000}, {-5, 0, 0}};
  for (const auto& c : cases) {
    // Bit patterns are compared so that a last-bit difference, or -0.0 against 0.0, fails.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(filterValueAt(c.units)),
              std::bit_cast<std::uint64_t>(savedFilterValue(c.coarse, c.fine)))
        << c.units;
  }
}

TEST_F(WindowSettingsTest, EveryPositionComesBackFromItsValue) {
  // Every position of every slider is run through its value and back, so a rounding slip anywhere
  // in an inverse shows.
  for (int u = 0; u <= kFilterUnitsMax; ++u) ASSERT_EQ(filterUnitsOf(filterValueAt(u)), u);
  for (int p = 0; p <= kLoopFallMax; ++p) ASSERT_EQ(loopFallPositionOf(loopFallAt(p)), p);
  for (int p = 0; p <= kVolumeMax; ++p) ASSERT_EQ(volumePositionOf(volumeAt(p)), p);
  for (int p = 0; p <= kEchoMax; ++p) ASSERT_EQ(echoPositionOf(echoAt(p)), p);
}

TEST_F(WindowSettingsTest, ValuesOutsideASliderTakeItsNearestEnd) {
  EXPECT_EQ(filterUnitsOf(-0.5), 0);
  EXPECT_EQ(filterUnitsOf(5.0), kFilterUnitsMax);
  // NaN has no nearest end and takes the low one.
  EXPECT_EQ(filterUnitsOf(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(volumePositionOf(1e300), kVolumeMax);
  EXPECT_EQ(echoPositionOf(1.5), kEchoMax);
  EXPECT_EQ(loopFallPositionOf(-1.0), 0);
}

TEST_F(WindowSettingsTest, AFallForATimeDecaysTheStartFilterToOneOverEInThatTime) {
  // The fall value is applied once per sample, 32 times per millisecond at 32000 Hz. A 50 ms fall
  // therefore must reach 1/e after 1600 steps, which the loop below checks as ms * 32 * ln(fall)
  // near -1.
  EXPECT_EQ(fallUnitsForMs(50), 99937);
  EXPECT_EQ(filterUnits(0.5), 50000);
  for (const int ms : {12, 50, 200, 500}) {
    const double fall = filterValueAt(fallUnitsForMs(ms));
    // Within 5 %: a fine step is 1/6 of the distance from 1 at 500 ms.
    EXPECT_NEAR(ms * 32 * std::log(fall), -1.0, 0.05) << ms << " ms";
  }
}

// Settings that touch every field the records carry, including a negative note, a glide step and a
// note release beyond its slider. A dropped, moved or unclamped field then shows in the record
// tests.
WindowSettings someSettings() {
  WindowSettings s;
  s.filter = {12345, 200, 99953, 5000};
  s.loopFall = 990;
  s.volume = 1234;
  s.echo = 250;
  s.wave = WaveItem::Noise;
  s.loops = 3;
  s.strange = 7;
  s.notes[0] = 799;
  s.notes[1] = -5;
  s.stepA[2] = 1;
  s.stepP[3] = kGlide;
  s.flanger = true;
  s.strange2 = 9;
  s.noteHold = 1800;
  s.noteRelease = 3000;  // beyond the slider
  return s;
}

TEST_F(WindowSettingsTest, TheRecordsAreWhatSaveWritesInEitherMode) {
  const WindowSettings s = someSettings();
  const TVORTStruct v = vortRecordOf(s);
  EXPECT_EQ(v.fVal0, savedFilterValue(12, 345));
  EXPECT_EQ(v.fVal2, savedFilterValue(99, 953));
  EXPECT_EQ(v.fVal4, loopEnvelopeFall(990, kLoopFallMax));
  EXPECT_EQ(v.fVal5, volumeValue(1234, kVolumeMax));
  EXPECT_EQ(v.fVal6, echoFeedback(250, kEchoMax));
  // The noise wave is stored as 4, and loops and strange go into cVal1 and cVal2 unchanged.
  EXPECT_EQ(v.cVal0, 4);
  EXPECT_EQ(v.cVal1, 3);
  EXPECT_EQ(v.cVal2, 7);
  EXPECT_EQ(v.notes[0], 799);
  EXPECT_EQ(v.notes[1], -5);
  EXPECT_EQ(v.stepA[2], 1);
  EXPECT_EQ(v.stepP[3], kGlide);

  const TMELKOStruct m = melkoRecordOf(s);
  TMELKOStruct expected{};
  // The expected MELKO record is the VORT one passed through FillMELKOStruct, with the release
  // clamped to kEnvelopeMax, plus the flanger and the second strange byte. memcmp also compares
  // padding, so the expected record starts zeroed.
  FillMELKOStruct(v, {1800, kEnvelopeMax}, expected);
  expected.flanger = 1;
  expected.strange2 = 9;
  EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
  EXPECT_EQ(m.cVal3, 7) << "the strange byte lands where FillMELKOStruct puts it";

  EXPECT_EQ(patchOf(s, PatchKind::Melko).kind, PatchKind::Melko);
  const Patch p = patchOf(s, PatchKind::Vort);
  EXPECT_EQ(std::memcmp(&p.vort, &v, sizeof v), 0);
}

TEST_F(WindowSettingsTest, RecordsComeOutTheSameInTheTruncatingMode) {
  const WindowSettings s = someSettings();
  const TVORTStruct v = vortRecordOf(s);
  const TMELKOStruct m = melkoRecordOf(s);
  // Both records must be rebuilt identically after the switch, and building them must not change
  // the mode.
  setNumericMode(NumericMode::TruncatingSingle);
  const TVORTStruct v2 = vortRecordOf(s);
  const TMELKOStruct m2 = melkoRecordOf(s);
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle) << "the mode in force is kept";
  EXPECT_EQ(std::memcmp(&v, &v2, sizeof v), 0);
  EXPECT_EQ(std::memcmp(&m, &m2, sizeof m), 0);
}

// Randomize shows a drawn patch by setting each slider where a person would:
// the positions it was made from, read back from its values (MELKO values
// widened from their singles), with the slider's range as its limit.
TEST_F(WindowSettingsTest, SettingPositionsAreThePositionsThePatchWasMadeFrom) {
  const WindowSettings s = someSettings();
  const struct {
    const char* name;
    TVORTStruct record;
    EnvelopePositions envelope;
  } patches[] = {
      {"VORT", vortRecordOf(s), {}},
      {"MELKO", {}, {}},
  };
  // The MELKO entry starts empty and is filled by FillVORTStruct from melkoRecordOf, which fills
  // its envelope positions as well.
  auto melko = patches[1];
  FillVORTStruct(melkoRecordOf(s), melko.record, melko.envelope);
  // Filter base 200 reads back as coarse 0 and fine 200, resonance 5000 as coarse 5 and fine 0,
  // and release 3000 as kEnvelopeMax.
  const struct {
    const SliderRow* row;
    int position;
  } wanted[] = {
      {&sliders::kStartFilterFreq, 12},
      {&sliders::kStartFilterFreqFine, 345},
      {&sliders::kFilterFreqBase, 0},
      {&sliders::kFilterFreqBaseFine, 200},
      {&sliders::kFilterFreqFall, 99},
      {&sliders::kFilterFreqFallFine, 953},
      {&sliders::kResonance, 5},
      {&sliders::kResonanceFine, 0},
      {&sliders::kLoopEnvelopeFall, 990},
      {&sliders::kVolume, 1234},
      {&sliders::kEchoFeedback, 250},
      {&sliders::kNoteHold, 1800},
      {&sliders::kNoteRelease, kEnvelopeMax},
  };
  for (const auto& patch : {patches[0], melko}) {
    for (const auto& w : wanted) {
      // Rows whose edits come at or after NoteHoldPos include the hold and release. The VORT
      // entry's envelope is empty, so these rows are checked on MELKO only.
      if (patch.name == std::string_view("VORT") && w.row->edits >= SliderEdits::NoteHoldPos)
        continue;
      EXPECT_EQ(settingPosition(*w.row, patch.record, patch.envelope), w.position)
          << patch.name << " " << (&w - wanted);
    }
  }
  // The top of a filter value's range: the coarse slider at its end, the
  // fine one holding the rest.
  TVORTStruct top{};
  top.fVal1 = filterValueAt(kFilterUnitsMax);
  EXPECT_EQ(settingPosition(sliders::kFilterFreqBase, top, {}), kCoarseFilterMax);
  EXPECT_EQ(settingPosition(sliders::kFilterFreqBaseFine, top, {}), kFineFilterMax);
}

// A drawn patch set by hand onto the sliders, in either mode, is the patch
// Save writes again: the handlers run in the arithmetic that made each value.
TEST_F(WindowSettingsTest, SetByHandInEitherModeTheSlidersHoldThePatch) {
  const WindowSettings s = someSettings();
  for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko})
    for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
      // The patch is drawn before the switch, so it is always the StartUp patch. For MELKO, its
      // singles are first widened into a VORT record and envelope positions.
      const Patch drawn = patchOf(s, kind);
      setNumericMode(mode);
      TVORTStruct record = drawn.vort;
      std::array<double, 4> fine{};
      EnvelopePositions envelope{};
      if (kind == PatchKind::Melko) FillVORTStruct(drawn.melko, record, envelope);
      const SliderValues values{record, fine, envelope};
      // Rows are set in load order, reading the record as doubles for VORT and as singles for
      // MELKO. The fine array starts zeroed and goes to savedPatch holding whatever the handlers
      // left in it.
      for (const SliderRow* row : kSlidersInLoadOrder)
        setSliderByHand(*row, values,
                        kind == PatchKind::Vort ? RecordValues::Doubles : RecordValues::Singles);
      EXPECT_EQ(numericMode(), mode);
      TMELKOStruct melko = drawn.melko;
      const Patch saved = savedPatch(kind, record, fine, envelope, melko);
      if (kind == PatchKind::Vort)
        EXPECT_EQ(std::memcmp(&saved.vort, &drawn.vort, sizeof saved.vort), 0)
            << "VORT, mode " << static_cast<int>(mode);
      else
        EXPECT_EQ(std::memcmp(&saved.melko, &drawn.melko, sizeof saved.melko), 0)
            << "MELKO, mode " << static_cast<int>(mode);
      // StartUp is put back so that the next pass draws its patch in the same mode as the first.
      setNumericMode(NumericMode::StartUp);
    }
}

}  // namespace
}  // namespace vortsg
