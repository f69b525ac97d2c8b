/*
 * Checks the level figures and the probe used to judge drawn patches. peakAtDbfs turns whole
 * decibels into a sample peak. measureImage reads peak, clipped count, sample count and
 * loudest-window RMS from an image past its header. SoundProbe renders a patch and reports either
 * those levels or a failure message. fitsTheWindow tells whether a record's values lie within the
 * sliders. The setVolumeFor functions choose a volume for a target peak or loudness. The fixture
 * starts each test in StartUp mode, and the probe must leave whatever mode it finds in force.
 */
#include "random/sound_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "mode_fixture.h"
#include "random/level.h"
#include "random/window_settings.h"
#include "sound/primitives.h"

namespace vortsg {
namespace {

using SoundCheckTest = StartUpModeTest;

TEST(PeakAtDbfsTest, GivesTheSampleLevelOfWholeDecibels) {
  // Zero dBFS gives the clamp bound, the level at which measureImage counts a sample as clipped.
  EXPECT_EQ(peakAtDbfs(0), kClampBound);
  EXPECT_EQ(peakAtDbfs(-6), 16422);
  EXPECT_EQ(peakAtDbfs(-12), 8231);
  EXPECT_EQ(peakAtDbfs(-24), 2067);
  EXPECT_EQ(kPeakAbove12dBFS, peakAtDbfs(-12)) << "8230.8 rounds up past the level";
  EXPECT_EQ(kPeakAbove24dBFS, peakAtDbfs(-24) + 1) << "2067.5 rounds down below the level";
}

TEST(MeasureImageTest, FindsThePeakAndCountsSamplesAtTheClampBound) {
  std::vector<std::uint8_t> image(kHeaderBytes);
  // Samples are written low byte first after a zeroed header. Of these six, 32767 and -32767 sit
  // at the clamp bound and 32766 does not, so two are clipped and the peak is 32767.
  for (const std::int16_t s : {0, 100, -32767, 32767, -5, 32766}) {
    image.push_back(static_cast<std::uint8_t>(s));
    image.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
  }
  image.push_back(0x7F);  // half a sample is not a sample
  const SoundLevels l = measureImage(image);
  EXPECT_EQ(l.peak, 32767);
  EXPECT_EQ(l.clipped, 2);
  EXPECT_EQ(l.samples, 6);
  EXPECT_DOUBLE_EQ(l.peakDbfs(), 0.0);
  EXPECT_DOUBLE_EQ(l.clippedShare(), 2.0 / 6);
  // The bound behaves as a share in thousandths: 2 of 6 is 333.3 per thousand, so 333 is exceeded
  // and 334 is not.
  EXPECT_FALSE(l.clippedAtMost(333));
  EXPECT_TRUE(l.clippedAtMost(334));

  // Twenty zero bytes make ten silent samples. With a peak of 0 the dBFS figure is only required
  // to lie below -1000.
  const SoundLevels silent = measureImage(std::vector<std::uint8_t>(kHeaderBytes + 20));
  EXPECT_EQ(silent.peak, 0);
  EXPECT_EQ(silent.clipped, 0);
  EXPECT_LT(silent.peakDbfs(), -1000.0);
}

TEST(MeasureImageTest, LoudnessIsTheRmsOfTheLoudest50Milliseconds) {
  // Silence, a burst of 50 ms at 2000 and a long stretch at 1000.
  std::vector<std::int16_t> samples(3 * kLoudnessStep, 0);
  samples.insert(samples.end(), kLoudnessWindow, 2000);
  samples.insert(samples.end(), 10 * kLoudnessWindow, -1000);
  std::vector<std::uint8_t> image(kHeaderBytes);
  for (const std::int16_t s : samples) {
    image.push_back(static_cast<std::uint8_t>(s));
    image.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
  }
  const SoundLevels l = measureImage(image);
  EXPECT_DOUBLE_EQ(l.loudness, 2000.0);
  EXPECT_NEAR(l.loudnessDbfs(), 20 * std::log10(2000.0 / kFullScale), 1e-9);
  // Shorter than the window: the whole sound.
  const std::vector<std::uint8_t> shortImage(image.begin(), image.begin() + kHeaderBytes + 200);
  EXPECT_DOUBLE_EQ(measureImage(shortImage).loudness, 0.0);
}

// Shared settings for the probe tests. The filter positions are in units, the loop fall is 1000,
// the volume is 200 and every note is 799. The saw test below shows that they render with a peak
// above -12 dBFS.
WindowSettings sawSettings() {
  WindowSettings s;
  s.filter = {50000, 1000, 99950, 10000};
  s.loopFall = 1000;
  s.volume = 200;
  s.notes.fill(799);
  return s;
}

TEST_F(SoundCheckTest, ReportsLevelsOrTheMessageOfAFailedRender) {
  SoundProbe probe;
  // A default Patch still renders: one full pass of silence, with rendered true and kPassSamples
  // samples counted.
  const SoundCheck silent = probe.check(Patch{});
  EXPECT_TRUE(silent.rendered);
  EXPECT_EQ(silent.levels.peak, 0);
  EXPECT_EQ(silent.levels.samples, kPassSamples);

  const SoundCheck saw = probe.check(patchOf(sawSettings(), PatchKind::Vort));
  EXPECT_TRUE(saw.rendered);
  EXPECT_GT(saw.levels.peak, kPeakAbove12dBFS);

  Patch blowsUp;
  blowsUp.vort = vortRecordOf(sawSettings());
  blowsUp.vort.fVal4 = 3.0;  // the filter terms grow at every note start
  const SoundCheck failed = probe.check(blowsUp);
  // A render that fails comes back as rendered false with a message rather than as an exception,
  // and the mode is still StartUp afterwards.
  EXPECT_FALSE(failed.rendered);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
}

TEST_F(SoundCheckTest, RendersVortInTheModeAskedForAndPutsTheModeBack) {
  SoundProbe probe;
  const Patch vort = patchOf(sawSettings(), PatchKind::Vort);
  const SoundCheck startUp = probe.check(vort, NumericMode::StartUp);
  const SoundCheck truncating = probe.check(vort, NumericMode::TruncatingSingle);
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
  // The two peaks can only differ if each render ran in the mode asked for.
  EXPECT_NE(startUp.levels.peak, truncating.levels.peak) << "the modes round differently";

  // Here the mode in force beforehand is TruncatingSingle, so the check must restore that mode and
  // not StartUp.
  setNumericMode(NumericMode::TruncatingSingle);
  probe.check(patchOf(sawSettings(), PatchKind::Melko), NumericMode::StartUp);
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
}

TEST_F(SoundCheckTest, FitsTheWindowExactlyWhenEveryValueIsWithinItsControl) {
  // The member pointer lets one loop overwrite any double of the record. 1.01 is the filter value
  // at both filter sliders' ends, so 1.02 lies beyond them.
  const struct {
    const char* what;
    double TVORTStruct::*field;
    double value;
    bool fits;
  } cases[] = {
      {"filter at coarse and fine maximum", &TVORTStruct::fVal0, 1.01, true},
      {"filter beyond", &TVORTStruct::fVal0, 1.02, false},
      {"negative resonance", &TVORTStruct::fVal3, -0.001, false},
      {"loop fall at maximum", &TVORTStruct::fVal4, 3.0, true},
      {"volume beyond", &TVORTStruct::fVal5, 3.001, false},
      {"echo at maximum", &TVORTStruct::fVal6, 1.0, true},
      {"echo beyond", &TVORTStruct::fVal6, 1.001, false},
      {"not a number", &TVORTStruct::fVal2, std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    Patch p;
    p.vort = vortRecordOf(sawSettings());
    double value = c.value;
    // memcpy writes the value's exact bits into the field, the quiet NaN included.
    std::memcpy(&(p.vort.*c.field), &value, sizeof value);
    EXPECT_EQ(fitsTheWindow(p), c.fits) << c.what;
  }

  WindowSettings s = sawSettings();
  s.noteHold = kEnvelopeMax;
  Patch melko = patchOf(s, PatchKind::Melko);
  EXPECT_TRUE(fitsTheWindow(melko));
  // The release is set on the MELKO record directly, because melkoRecordOf clamps noteRelease to
  // kEnvelopeMax, as the record test with a release of 3000 shows.
  melko.melko.noteRelease = kEnvelopeMax + 1;
  EXPECT_FALSE(fitsTheWindow(melko)) << "the envelope slider ends at 2500";
}

TEST_F(SoundCheckTest, VolumeIsSetForThePeakAskedFor) {
  SoundProbe probe;
  for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
    for (const int dBFS : {-3, -12, -20}) {
      WindowSettings s = sawSettings();
      // Each target from -3 to -20 dBFS must be met within 0.2 dB once the chosen volume is
      // rendered.
      ASSERT_TRUE(setVolumeForPeak(s, kind, peakAtDbfs(dBFS)));
      const SoundCheck c = probe.check(patchOf(s, kind));
      EXPECT_NEAR(c.levels.peakDbfs(), dBFS, 0.2) << dBFS;
    }
  }
  WindowSettings silent = sawSettings();
  // With the start filter and filter base at zero, no volume reaches the peak asked for. The call
  // then fails and must not touch the volume.
  silent.filter[kStartFilter] = 0;
  silent.filter[kFilterBase] = 0;
  silent.volume = 123;
  EXPECT_FALSE(setVolumeForPeak(silent, PatchKind::Vort, peakAtDbfs(-3)));
  EXPECT_EQ(silent.volume, 123) << "left as it was";
}

TEST_F(SoundCheckTest, VolumeIsSetForTheLoudnessAskedForBelowTheCeiling) {
  SoundProbe probe;
  for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
    for (const double dBFS : {-12.0, -18.0, -26.0}) {
      WindowSettings s = sawSettings();
      // The first member of the pair caps the peak; at the clamp bound it leaves these loudness
      // targets free.
      ASSERT_TRUE(setVolumeForLoudness(s, kind, dBFS, {kClampBound, kClampBound}));
      const SoundCheck c = probe.check(patchOf(s, kind));
      EXPECT_NEAR(c.levels.loudnessDbfs(), dBFS, 0.2) << dBFS;
    }
    // Loud enough to pass the ceiling: the peak stops there.
    WindowSettings s = sawSettings();
    // A loudness of -6 dBFS cannot be reached under a -20 dBFS peak cap, so the volume stops where
    // the peak meets the cap and the loudness stays below it.
    ASSERT_TRUE(setVolumeForLoudness(s, kind, -6.0, {peakAtDbfs(-20), kClampBound}));
    const SoundCheck c = probe.check(patchOf(s, kind));
    EXPECT_NEAR(c.levels.peakDbfs(), -20.0, 0.2);
    EXPECT_LT(c.levels.loudnessDbfs(), -20.0);
  }
  WindowSettings silent = sawSettings();
  silent.filter[kStartFilter] = 0;
  silent.filter[kFilterBase] = 0;
  silent.volume = 123;
  EXPECT_FALSE(setVolumeForLoudness(silent, PatchKind::Vort, -15.0, {kClampBound, kClampBound}));
  EXPECT_EQ(silent.volume, 123) << "left as it was";
}

}  // namespace
}  // namespace vortsg
