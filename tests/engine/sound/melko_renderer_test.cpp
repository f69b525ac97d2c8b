/*
 * Tests the engine's MelkoRenderer through whole renders into the fixture's image. It checks the
 * image size, how note starts rescale the filter values, the wave choice, the step envelope, the
 * comb and flanger passes, the noise state, the numeric mode a render leaves behind, float errors
 * and fixed fingerprints. The fixture's render() reuses one renderer, so the noise state and the
 * stored record carry over between renders within a test. Tests that need a known start build a
 * fresh MelkoRenderer. Tests that compute expected samples switch to TruncatingSingle first,
 * because a render leaves the process in that mode.
 */
#include "sound/melko_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "render_fixture.h"
#include "sound/melko_waves.h"
#include "sound/vort_renderer.h"
#include "support/record_builders.h"
#include "text/format_general.h"

namespace vortsg {
namespace {

using test::kOnePassImageBytes;
using test::sawMelkoRecord;

class MelkoRendererTest : public RenderTest {
 protected:
  // One renderer per test; its record, voice and noise state persist across all of that test's
  // renders.
  std::unique_ptr<MelkoRenderer> renderer = std::make_unique<MelkoRenderer>();
  std::int32_t render(const TMELKOStruct& r) { return renderer->render(r, image); }
  // Collects the kStepSamples samples of step s from the last rendered image, read through
  // stepSample.
  std::vector<std::int16_t> step(int s) const {
    std::vector<std::int16_t> out;
    for (int j = 0; j < kStepSamples; ++j) out.push_back(stepSample(s, j));
    return out;
  }
};

TEST(MelkoWaveTest, EdgeValuesOfTheWaveShapes) {
  EXPECT_EQ(squareWave(0), -30000);
  EXPECT_EQ(squareWave(1), 30000);
  EXPECT_EQ(squareWave(-65536), -30000);
  EXPECT_EQ(narrowPulse(31000), 0);
  EXPECT_EQ(narrowPulse(31001), 30000);
  EXPECT_EQ(foldedSaw(0), 0);
  EXPECT_EQ(foldedSaw(1), 32766);
  EXPECT_EQ(foldedSaw(32767), 0);
  EXPECT_EQ(foldedSaw(-5), -5);
}

TEST_F(MelkoRendererTest, ImageSizeFollowsTheLoopCount) {
  const struct {
    std::uint8_t loops;
    std::int32_t bytes;
  } cases[] = {{0, 113004}, {25, 2937004}, {255, 28917804}};
  for (const auto& [loops, expected] : cases) {
    TMELKOStruct r = sawMelkoRecord();
    r.cVal1 = loops;
    const std::int32_t bytes = render(r);
    ASSERT_EQ(bytes, expected);
    // Offset 40 holds the data size and offset 4 holds the total size less 8.
    EXPECT_EQ(le32(40), static_cast<std::uint32_t>(bytes - kHeaderBytes));
    EXPECT_EQ(le32(4), static_cast<std::uint32_t>(bytes - 8));
  }
}

TEST_F(MelkoRendererTest, EveryNoteStartScalesTheFilterStartValues) {
  TMELKOStruct r = sawMelkoRecord();
  r.fVal0 = 1.0f;
  r.fVal1 = 1.0f;
  r.fVal4 = 0.5f;
  render(r);
  // Every note start multiplies both values by fVal4 and stores them back. Here 0.5 to the 17th is
  // 2^-17: one note start opens the pass, plus one for each step of this record.
  EXPECT_EQ(renderer->state().rec.fVal0, 0x1p-17f);
  EXPECT_EQ(renderer->state().rec.fVal1, 0x1p-17f);
}

// Wave 4 (noise) is left out of both loops, since its output changes from render to render.
TEST_F(MelkoRendererTest, WaveTypesOutsideTheSixAreSawtooth) {
  TMELKOStruct r = sawMelkoRecord();
  render(r);
  const auto saw = imageOf(kOnePassImageBytes);
  // Any cVal0 outside 1 to 5 falls to the switch's default case, the saw.
  for (std::uint8_t wave : {6, 100, 255}) {
    r.cVal0 = wave;
    render(r);
    EXPECT_EQ(imageOf(kOnePassImageBytes), saw) << int{wave};
  }
  for (std::uint8_t wave : {1, 2, 3, 5}) {
    r.cVal0 = wave;
    render(r);
    EXPECT_NE(imageOf(kOnePassImageBytes), saw) << int{wave};
  }
}

// Step 0 is enveloped when step 1 starts a note; a step 1 that continues
// (flag 2) leaves step 0 as the plain signal to compare with.
class EnvelopeTest : public MelkoRendererTest {
 protected:
  // Takes the record by value so that flag 2 stays out of the caller's record.
  std::vector<std::int16_t> plainStep0(TMELKOStruct r) {
    r.stepP[1] = 2;
    render(r);
    return step(0);
  }
  std::vector<std::int16_t> envelopedStep0(const TMELKOStruct& r) {
    render(r);
    return step(0);
  }
};

TEST_F(EnvelopeTest, HoldThenLinearRelease) {
  TMELKOStruct r = sawMelkoRecord();
  r.noteHold = 1000;
  r.noteRelease = 500;
  const auto plain = plainStep0(r);
  const auto shaped = envelopedStep0(r);
  // A render leaves the process truncating, so the expected values must be computed in that mode
  // to match bit for bit.
  setNumericMode(NumericMode::TruncatingSingle);
  for (int j = 0; j < kStepSamples; ++j) {
    std::int32_t expected = plain[j];
    // With hold 1000 and release 500, samples up to 1000 pass unchanged and samples 1001 to 1500
    // fall linearly (j = 1250 keeps half). Later samples are silenced.
    if (j > 1500)
      expected = 0;
    else if (j > 1000)
      expected = ToInt((Real(1.0) - static_cast<Real>(j - 1000) / Real(500.0)) * plain[j]);
    ASSERT_EQ(shaped[j], expected) << j;
  }
}

TEST_F(EnvelopeTest, BoundaryValuesOfHoldAndRelease) {
  const struct {
    std::uint16_t hold, release;
    const char* what;
  } cases[] = {
      {1000, 0, "no release: silent right after the hold"},
      {3529, 0, "a hold of the whole step: no envelope"},
      {30000, 7, "a hold longer than the step: no envelope"},
      {3000, 1000, "release cut off by the end of the step"},
      {65535, 2, "hold -1, end at 1"},
  };
  for (const auto& c : cases) {
    TMELKOStruct r = sawMelkoRecord();
    r.noteHold = c.hold;
    r.noteRelease = c.release;
    const auto plain = plainStep0(r);
    const auto shaped = envelopedStep0(r);
    SCOPED_TRACE(c.what);
    // Release 0 makes the end equal the hold, so every sample past the hold lies above the end and
    // is zeroed before any division could happen.
    if (c.hold == 1000) {
      EXPECT_TRUE(std::equal(shaped.begin(), shaped.begin() + 1001, plain.begin()));
      EXPECT_TRUE(std::all_of(shaped.begin() + 1001, shaped.end(), [](auto s) { return s == 0; }));
    } else if (c.hold >= 3529 && c.hold < 32768) {
      EXPECT_EQ(shaped, plain);
    } else if (c.hold == 3000) {
      EXPECT_TRUE(std::equal(shaped.begin(), shaped.begin() + 3001, plain.begin()));
      EXPECT_NE(shaped[kLastSampleOfAStep], 0);
      EXPECT_LT(std::abs(shaped[kLastSampleOfAStep]), std::abs(plain[kLastSampleOfAStep]));
    } else {
      // 65535 reads as hold -1, and the 16-bit end wraps to 65537 - 65536 = 1. Sample 0 takes 1 -
      // 1/2 = 0.5, sample 1 takes 1 - 2/2 = 0, and later samples lie past the end.
      setNumericMode(NumericMode::TruncatingSingle);
      EXPECT_EQ(shaped[0], ToInt(Real(0.5) * plain[0]));
      EXPECT_TRUE(std::all_of(shaped.begin() + 1, shaped.end(), [](auto s) { return s == 0; }));
    }
  }
}

// Hold 40000 reads as -25536 while the end stays 40000, so sample 0 falls inside the release and
// divides by the zero release.
TEST_F(EnvelopeTest, NegativeHoldWithoutReleaseDividesByZero) {
  TMELKOStruct r = sawMelkoRecord();
  r.noteHold = 40000;
  r.noteRelease = 0;
  try {
    render(r);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  // After the error the process is back in StartUp mode, and a following render completes with one
  // pass.
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
  r.noteHold = 0;
  EXPECT_EQ(render(r), kOnePassImageBytes) << "the next render starts cleanly";
}

TEST_F(EnvelopeTest, LastStepAndContinuedStepsAreNotEnveloped) {
  TMELKOStruct r = sawMelkoRecord();
  r.noteHold = 10;
  r.noteRelease = 0;
  render(r);
  // Step 15 is the last step and is never enveloped. Step 14 is followed by a new note, so it is
  // silent from sample 11 on.
  EXPECT_NE(stepSample(15, 3000), 0);
  EXPECT_EQ(stepSample(14, 3000), 0);
}

class PassAreaTest : public MelkoRendererTest {
 protected:
  // passArea has slots beyond the pass, zero here, which the comb and flanger read past the pass's
  // end.
  std::array<std::int16_t, kMelkoLastSlot + 1>& slots() { return renderer->state().passArea; }
  void fillPass() {
    // Values run from -1000 to 1000, so the differences stay far inside the clamp.
    for (int k = 0; k < kPassSamples; ++k) slots()[k] = static_cast<std::int16_t>(k % 2001 - 1000);
  }
};

TEST_F(PassAreaTest, CombOfOneIsAFirstDifference) {
  fillPass();
  const auto before = slots();
  renderer->state().rec.strange2 = 1;
  renderer->CombPass();
  // Ascending n reads slot n+1 before it is overwritten, so each result uses the original values.
  for (int n = 0; n < kPassSamples - 1; ++n) ASSERT_EQ(slots()[n], before[n + 1] - before[n]) << n;
  // The last sample's partner lies beyond the pass and is zero.
  EXPECT_EQ(slots()[kPassSamples - 1], -before[kPassSamples - 1]);
  EXPECT_TRUE(
      std::all_of(slots().begin() + kPassSamples, slots().end(), [](auto s) { return s == 0; }));
}

TEST_F(PassAreaTest, FlangerKeepsSlotZeroAndWritesTheRest) {
  fillPass();
  const auto before = slots();
  renderer->FlangerPass();
  // h is at least 2 for every i, so writes go to slot 1 and up and slot 0 is never touched.
  EXPECT_EQ(slots()[0], before[0]);
  // For i = 2: (65339 × 2 + 32768) >> 16 = 163446 >> 16 = 2.
  EXPECT_EQ(slots()[1], (before[2] + before[2]) >> 1) << "i = 2 gives h = 2";
  int unchanged = 0;
  for (int k = 1; k < kPassSamples; ++k) unchanged += slots()[k] == before[k];
  EXPECT_LT(unchanged, 200) << "almost every slot of the pass is rewritten";
  // Where i lies beyond the pass, slot i is zero, so the write is slot h halved.
  EXPECT_EQ(slots()[56400], before[56401] >> 1) << "the tail is the plain signal at half level";
  EXPECT_EQ(slots()[kPassSamples - 1], 0);
  EXPECT_TRUE(
      std::all_of(slots().begin() + kPassSamples, slots().end(), [](auto s) { return s == 0; }));
}

TEST_F(MelkoRendererTest, ExtraPassesRunOnlyWhenAsked) {
  TMELKOStruct r = sawMelkoRecord();
  r.fVal6 = 0.3f;
  render(r);
  const auto echoOnly = imageOf(kOnePassImageBytes);
  r.flanger = 256;
  render(r);
  // Only the low byte of flanger is tested, so 256 acts as 0.
  EXPECT_EQ(imageOf(kOnePassImageBytes), echoOnly) << "the flanger reads the low byte only";
  r.flanger = 1;
  render(r);
  EXPECT_NE(imageOf(kOnePassImageBytes), echoOnly);
  r.flanger = 0;
  // strange2 = 3 runs the comb with a distance of 3.
  r.strange2 = 3;
  render(r);
  EXPECT_NE(imageOf(kOnePassImageBytes), echoOnly);
}

TEST_F(MelkoRendererTest, VoiceIndexOfTheStrangeByte) {
  TMELKOStruct r = sawMelkoRecord();
  r.cVal0 = 2;
  r.cVal3 = 200;
  render(r);
  const auto high = imageOf(kOnePassImageBytes);
  r.cVal3 = 128;
  render(r);
  // A cVal3 above 127 still enables the second saw, but its voice index is 0, so 128 and 200
  // render alike.
  EXPECT_EQ(imageOf(kOnePassImageBytes), high) << "bytes of 128 and more give voice index 0";
  r.cVal3 = 127;
  EXPECT_EQ(render(r), kOnePassImageBytes);
  EXPECT_NE(imageOf(kOnePassImageBytes), high);
  // A cVal3 of 0 turns the strange path off entirely, which differs from voice index 0.
  r.cVal3 = 0;
  render(r);
  EXPECT_NE(imageOf(kOnePassImageBytes), high);
}

TEST_F(MelkoRendererTest, NoiseRunsOnIndependentlyOfTheOtherRenderer) {
  TMELKOStruct r = sawMelkoRecord();
  r.cVal0 = 4;
  render(r);
  const auto first = imageOf(kOnePassImageBytes);
  render(r);
  const auto second = imageOf(kOnePassImageBytes);
  // The noise state lives in the renderer and runs on, so a second render of the same record
  // differs.
  EXPECT_NE(first, second);

  MelkoRenderer fresh;
  VortRenderer vort;
  TVORTStruct noisyVort{};
  noisyVort.cVal0 = 4;
  // A fresh renderer starts from the same noise state, so its two renders repeat first and second
  // even with a VORT noise render between them.
  fresh.render(r, image);
  EXPECT_EQ(imageOf(kOnePassImageBytes), first);
  vort.render(noisyVort, image);
  fresh.render(r, image);
  EXPECT_EQ(imageOf(kOnePassImageBytes), second) << "VORT noise draws from its own state";
}

TEST_F(MelkoRendererTest, RenderLeavesTheProcessInTheTruncatingMode) {
  // Before any MELKO render the process formats 0.5 exactly.
  EXPECT_EQ(FormatGeneral(Real(0.5), 8), "0.5");
  const TVORTStruct vortRecord = test::shapedVortRecord();
  VortRenderer vort;
  vort.render(vortRecord, image);
  const auto before = imageOf(kOnePassImageBytes);

  render(sawMelkoRecord());
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
  EXPECT_EQ(FormatGeneral(Real(0.5), 8), "0.49999999");
  vort.render(vortRecord, image);
  EXPECT_NE(imageOf(kOnePassImageBytes), before) << "the same VORT record now renders truncated";
}

TEST_F(MelkoRendererTest, OverflowingFilterStartStopsTheRender) {
  TMELKOStruct r = sawMelkoRecord();
  // 3e38 × 2 = 6e38 is beyond the range of the record's float when the note start stores it back.
  r.fVal0 = 3e38f;
  r.fVal4 = 2.0f;
  try {
    render(r);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
  // The size fields are written only after the last pass, so offset 40 still reads 0.
  EXPECT_EQ(le32(40), 0u);
}

TEST_F(MelkoRendererTest, FixturesSoundTheSameInEveryVersion) {
  TMELKOStruct shaped = sawMelkoRecord();
  shaped.cVal0 = 2;
  shaped.cVal3 = 7;
  shaped.fVal6 = 0.3f;
  shaped.flanger = 1;
  shaped.strange2 = 2;
  shaped.noteHold = 1200;
  shaped.noteRelease = 900;
  shaped.stepA[3] = 1;
  shaped.stepP[4] = 1;
  shaped.stepP[9] = 2;
  TMELKOStruct square = sawMelkoRecord();
  square.cVal0 = 1;
  square.cVal1 = 1;
  square.cVal3 = 9;
  square.fVal6 = 0.5f;
  square.fVal4 = 0.97f;
  TMELKOStruct folded = square;
  folded.cVal0 = 5;
  TMELKOStruct pulse = square;
  pulse.cVal0 = 3;
  pulse.cVal3 = 0;
  // The noise generator and the strange byte of 128 or more run on code the
  // frozen reference shares with the engine: only these prints pin them.
  TMELKOStruct noise = square;
  noise.cVal0 = 4;
  noise.cVal3 = 0;
  TMELKOStruct highStrange = shaped;
  highStrange.cVal3 = 200;
  const struct {
    const char* name;
    TMELKOStruct record;
    std::uint64_t print;
  } fixtures[] = {
      {"shaped", shaped, 1585431541897644700u}, {"square", square, 4432336442648582097u},
      {"folded", folded, 7873308202229782408u}, {"pulse", pulse, 3233007998806776252u},
      {"noise", noise, 8207944482043433210u},   {"strange 200", highStrange, 13028347559783986826u},
  };
  // Each fixture renders on a fresh renderer, so the noise and the carried record start from
  // construction. The print pins the whole image.
  for (const auto& f : fixtures) {
    MelkoRenderer fresh;  // the noise starts from the same state
    const std::int32_t bytes = fresh.render(f.record, image);
    EXPECT_EQ(fingerprint(imageOf(bytes)), f.print) << f.name;
  }
}

}  // namespace
}  // namespace vortsg
