/*
 * Checks VortRenderer on small hand-built records: image size and header fields per loop count,
 * refusal of a short buffer, silent records, scaling of fVal0 and fVal1 at note starts, the fade
 * before a note start, glides, wave and strange-byte selection, noise state carried between
 * renders, faults that stop a render part-way, and fingerprints of fixed records in both numeric
 * modes. Every test renders into the fixture's image and reads it back through stepSample and
 * imageOf.
 */
#include "sound/vort_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "render_fixture.h"
#include "support/files.h"
#include "support/record_builders.h"

namespace vortsg {
namespace {

using test::kOnePassImageBytes;
using test::sawVortRecord;

class VortRendererTest : public RenderTest {
 protected:
  std::unique_ptr<VortRenderer> renderer = std::make_unique<VortRenderer>();
  std::int32_t render(const TVORTStruct& r) { return renderer->render(r, image); }
};

// The counts follow 44 + (loops + 1) * 112960, since cVal1 adds passes to the one that is always
// rendered. For example, 25 loops give 44 + 26 * 112960 = 2937004.
TEST_F(VortRendererTest, ImageSizeFollowsTheLoopCount) {
  const struct {
    std::uint8_t loops;
    std::int32_t bytes;
  } cases[] = {{0, 113004}, {25, 2937004}, {255, 28917804}};
  for (const auto& c : cases) {
    TVORTStruct r = sawVortRecord();
    r.cVal1 = c.loops;
    ASSERT_EQ(render(r), c.bytes);
    // Offset 40 holds the count less kHeaderBytes, and offset 4 holds the count less the first
    // eight bytes, as in a RIFF header.
    EXPECT_EQ(le32(40), static_cast<std::uint32_t>(c.bytes - kHeaderBytes));
    EXPECT_EQ(le32(4), static_cast<std::uint32_t>(c.bytes - 8));
    const auto fixedFields = [](const std::uint8_t* header) {
      return test::Bytes(header + 8, header + 40);  // between the two size fields
    };
    EXPECT_EQ(fixedFields(image.data()), fixedFields(kWavHeader));
    EXPECT_EQ(test::Bytes(image.begin(), image.begin() + 4), test::bytesOf("RIFF"));
  }
}

TEST_F(VortRendererTest, RefusesABufferTooSmallWithoutWritingIt) {
  TVORTStruct r = sawVortRecord();
  r.cVal1 = 26;
  // A cVal1 of 26 needs 27 passes, 44 + 27 * 112960 = 3049964 bytes, which is one pass more than
  // this span holds.
  std::span<std::uint8_t> small(image.data(), 2937004);  // 26 passes
  EXPECT_THROW(renderer->render(r, small), RenderBufferTooSmall);
  // The refusal comes before any write, so the samples and the first header byte stay zero.
  EXPECT_TRUE(allSamplesZero(static_cast<std::int32_t>(image.size())));
  EXPECT_EQ(image[0], 0);
}

TEST_F(VortRendererTest, SilentRecords) {
  TVORTStruct zero{};
  TVORTStruct mute = sawVortRecord();
  mute.fVal5 = 0.0;
  mute.fVal6 = 0.5;
  TVORTStruct held = sawVortRecord();
  held.fVal3 = 1.0;
  for (const TVORTStruct& r : {zero, mute, held}) {
    const std::int32_t bytes = render(r);
    EXPECT_TRUE(allSamplesZero(bytes));
  }
}

// Each expected value is fVal4, here 0.5, raised to the number of scalings: one per pass start
// plus one per step whose stepP is 0. For example, two passes of 17 scalings give 2^-34.
TEST_F(VortRendererTest, EveryNoteStartScalesTheFilterStartValues) {
  const struct {
    std::uint8_t stepP0, stepPOthers, loops;
    double expected;
  } cases[] = {
      {0, 0, 0, 0x1p-17},  // 16 steps plus the pass start
      {0, 0, 1, 0x1p-34},
      {1, 0, 0, 0x1p-16},  // step 0 continues: only the pass start
      {2, 2, 0, 0x1p-1},
  };
  for (const auto& c : cases) {
    TVORTStruct r = sawVortRecord();
    r.fVal0 = 1.0;
    r.fVal1 = 1.0;
    r.fVal4 = 0.5;
    r.cVal1 = c.loops;
    r.stepP[0] = c.stepP0;
    for (int i = 1; i < kSteps; ++i) r.stepP[i] = c.stepPOthers;
    render(r);
    EXPECT_EQ(renderer->state().rec.fVal0, c.expected);
    EXPECT_EQ(renderer->state().rec.fVal1, c.expected);
  }
}

TEST_F(VortRendererTest, NoteFollowedByANoteStartFadesToSilence) {
  TVORTStruct faded = sawVortRecord();
  faded.fVal5 = 0.25;  // keeps the filter output inside the clamp
  TVORTStruct unfaded = faded;
  // Setting stepP 2 on step 1 stops step 0 from fading, which gives the unfaded samples to compare
  // with.
  unfaded.stepP[1] = 2;
  render(unfaded);
  std::vector<std::int16_t> plain;
  for (int j = 0; j < kStepSamples; ++j) plain.push_back(stepSample(0, j));
  render(faded);
  for (int j = 0; j < kStepSamples; ++j) {
    // The factor falls from 1 at j 0 to 0 at j 3529, which is why every faded step ends at 0.
    const Real factor = Real(1.0) - static_cast<Real>(j) / Real(3529.0);
    ASSERT_EQ(stepSample(0, j), ToInt(factor * plain[j])) << j;
  }
  for (int s = 0; s < 15; ++s) EXPECT_EQ(stepSample(s, kLastSampleOfAStep), 0) << s;
  EXPECT_NE(stepSample(15, kLastSampleOfAStep), 0) << "the last step is never faded";
}

TEST_F(VortRendererTest, GlideRampsThePitchOverHalfAStep) {
  TVORTStruct r = sawVortRecord();
  r.notes[0] = 0;
  r.notes[1] = 3529;
  r.stepP[1] = 1;
  for (int i = 2; i < kSteps; ++i) r.stepP[i] = 2;
  render(r);
  // Pitch 2j for j < 1764, then 3529 for the rest of the pass.
  const std::uint32_t advance = 1763u * 1764u + 1766u * 3529u + 14u * 3530u * 3529u;
  // 0x8002 is -32766, the phase that PitchZeroHoldsThePhase shows a pass at pitch 0 ends on.
  EXPECT_EQ(static_cast<std::uint16_t>(renderer->state().voice.phase),
            static_cast<std::uint16_t>(0x8002u + advance));
  EXPECT_EQ(renderer->state().voice.pitch, 3529);

  const auto glided = imageOf(kOnePassImageBytes);
  r.stepA[1] = 1;
  render(r);
  EXPECT_EQ(imageOf(kOnePassImageBytes), glided) << "a gliding step makes no note start";
  EXPECT_NE(stepSample(0, kLastSampleOfAStep), 0) << "the step before a glide is not faded";
}

TEST_F(VortRendererTest, UnknownWaveTypesAreSawtooth) {
  TVORTStruct r = sawVortRecord();
  render(r);
  const auto saw = imageOf(kOnePassImageBytes);
  // Only 2 and 4 select other waves; every other cVal0 falls to the sawtooth.
  for (std::uint8_t wave : {0, 3, 5, 8, 255}) {
    r.cVal0 = wave;
    render(r);
    EXPECT_EQ(imageOf(kOnePassImageBytes), saw) << int{wave};
  }
  r.cVal0 = 2;
  render(r);
  EXPECT_NE(imageOf(kOnePassImageBytes), saw);
}

TEST_F(VortRendererTest, StrangeBytesOfHalfARangeOrMoreActAlike) {
  TVORTStruct r = sawVortRecord();
  r.cVal0 = 2;
  // With cVal0 2 the strange byte reaches the shaped wave, where any value above 127 yields a zero
  // phase offset.
  r.cVal2 = 128;
  render(r);
  const auto high = imageOf(kOnePassImageBytes);
  r.cVal2 = 200;
  render(r);
  EXPECT_EQ(imageOf(kOnePassImageBytes), high);
  r.cVal2 = 127;
  EXPECT_EQ(render(r), kOnePassImageBytes);
  EXPECT_NE(imageOf(kOnePassImageBytes), high);
}

TEST_F(VortRendererTest, PitchZeroHoldsThePhase) {
  TVORTStruct r = sawVortRecord();
  for (int i = 0; i < kSteps; ++i) r.notes[i] = 0;
  render(r);
  // With every note 0 the pitch stays 0, so the phase never moves from where it starts.
  EXPECT_EQ(renderer->state().voice.phase, -32766);
}

TEST_F(VortRendererTest, NoiseRunsOnFromRenderToRender) {
  TVORTStruct r = sawVortRecord();
  r.cVal0 = 4;
  render(r);
  const auto first = imageOf(kOnePassImageBytes);
  // The second render continues the generator from where the first left it, so its noise differs.
  // A fresh renderer starts again and repeats the first image.
  render(r);
  EXPECT_NE(imageOf(kOnePassImageBytes), first);
  VortRenderer fresh;
  fresh.render(r, image);
  EXPECT_EQ(imageOf(kOnePassImageBytes), first);

  RngState expected;
  for (int i = 0; i < kPassSamples; ++i) RandomNext(expected);
  EXPECT_EQ(fresh.state().voice.rngState, expected) << "one draw per sample";
}

TEST_F(VortRendererTest, RecordsWithoutNoiseRenderTheSameEveryTime) {
  TVORTStruct r = sawVortRecord();
  r.cVal2 = 3;
  r.fVal6 = 0.4;
  render(r);
  const auto first = imageOf(kOnePassImageBytes);
  render(r);
  EXPECT_EQ(imageOf(kOnePassImageBytes), first);
}

TEST_F(VortRendererTest, OverflowingNoteStartScalingStopsTheRender) {
  setNumericMode(NumericMode::TruncatingSingle);
  TVORTStruct r = sawVortRecord();
  // 1e300 times the fVal4 of 1e10 lies beyond the largest double, so the scaling at the first note
  // start overflows.
  r.fVal0 = 1e300;
  r.fVal4 = 1e10;
  try {
    render(r);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  // Even after the throw, the numeric mode is back at StartUp.
  EXPECT_EQ(numericMode(), NumericMode::StartUp);
  EXPECT_EQ(le32(40), 0u) << "size fields stay unwritten";
}

TEST_F(VortRendererTest, FilterLeavingTheIntegerRangeStopsAtThatSample) {
  TVORTStruct r = sawVortRecord();
  r.cVal0 = 4;
  r.fVal1 = 1.0;
  r.fVal0 = 1.0;
  r.fVal4 = 3.0;
  r.fVal3 = 0.0;
  r.cVal1 = 3;
  try {
    render(r);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
  // The random state is exactly the one after the failing sample, so the
  // next render continues from there.
  RngState expected;
  // Noise draws once per sample, so replaying sampleIndex draws from a fresh state gives the state
  // the render stopped with.
  for (int i = 0; i < renderer->state().voice.sampleIndex; ++i) RandomNext(expected);
  EXPECT_EQ(renderer->state().voice.rngState, expected);
  EXPECT_LT(renderer->state().voice.sampleIndex, kPassSamples) << "failed in the first pass";
}

TEST_F(VortRendererTest, FixturesSoundTheSameInEveryVersion) {
  TVORTStruct shaped = sawVortRecord();
  shaped.cVal0 = 2;
  shaped.cVal2 = 5;
  shaped.fVal6 = 0.3;
  shaped.stepA[3] = 1;
  shaped.stepP[4] = 1;
  shaped.stepP[9] = 2;
  shaped.fVal4 = 0.98;
  TVORTStruct saw = sawVortRecord();
  saw.cVal2 = 9;
  saw.cVal1 = 1;
  saw.fVal6 = 0.6;
  saw.stepP[5] = 1;
  // The noise generator and the strange byte of 128 or more run on code the
  // frozen reference shares with the engine: only these prints pin them.
  TVORTStruct noise = saw;
  noise.cVal0 = 4;
  noise.cVal2 = 0;
  TVORTStruct highStrange = shaped;
  highStrange.cVal2 = 200;
  const struct {
    const char* name;
    TVORTStruct record;
    NumericMode mode;
    std::uint64_t print;
  } fixtures[] = {
      {"shaped", shaped, NumericMode::StartUp, 5845143095593975344u},
      {"shaped truncating", shaped, NumericMode::TruncatingSingle, 9961997747159520692u},
      {"saw", saw, NumericMode::StartUp, 8397535083148401530u},
      {"saw truncating", saw, NumericMode::TruncatingSingle, 2295921390554488703u},
      {"noise", noise, NumericMode::StartUp, 5764983033286383456u},
      {"noise truncating", noise, NumericMode::TruncatingSingle, 7029592694810800931u},
      {"strange 200", highStrange, NumericMode::StartUp, 1390905775437306765u},
      {"strange 200 truncating", highStrange, NumericMode::TruncatingSingle, 4581008795034918639u},
  };
  // Each fixture renders in its own mode, and the whole image, header included, is fingerprinted.
  for (const auto& f : fixtures) {
    setNumericMode(f.mode);
    VortRenderer fresh;  // the noise starts from the same state
    const std::int32_t bytes = fresh.render(f.record, image);
    EXPECT_EQ(fingerprint(imageOf(bytes)), f.print) << f.name;
  }
}

}  // namespace
}  // namespace vortsg
