// Trimming keeps exactly the audible part, measured without the DC offset,
// and fades its cut ends; the offset goes when asked; normalisation sets the
// peak.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "export/offset.h"
#include "export/trim.h"
#include "export_fixture.h"

namespace vortsg {
namespace {

// The level of a sample magnitude in dBFS.
double levelOf(int magnitude) { return 20.0 * std::log10(magnitude / kFullScale); }

// The largest magnitude in dBFS; an empty or all-zero vector gives log10(0), which is minus
// infinity.
double peakDb(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  return 20.0 * std::log10(peak);
}

// Copies samples [b, e) into a new vector; needs b <= e <= s.size().
std::vector<std::int16_t> slice(const std::vector<std::int16_t>& s, std::size_t b, std::size_t e) {
  return {s.begin() + static_cast<std::ptrdiff_t>(b), s.begin() + static_cast<std::ptrdiff_t>(e)};
}

// The cases show thresholdMagnitude rounding a level up to the smallest magnitude that reaches it.
// A hair above levelOf(16384) gives 16385, a hair below levelOf(1000) still gives 1000, the
// inexact -6.02 dB lands on 16384 itself, 0 dB gives 32768, and very low levels stop at 1.
TEST(ThresholdMagnitudeTest, LevelsToSampleMagnitudes) {
  const struct {
    double db;
    std::int32_t magnitude;
  } cases[] = {
      {0.0, 32768},
      {levelOf(1), 1},
      {levelOf(1000), 1000},
      {levelOf(16384), 16384},  // -6.02 dB, not exact in decimal
      {levelOf(16384) + 1e-6, 16385},
      {levelOf(1000) - 1e-6, 1000},
      {-200.0, 1},
  };
  // The level is streamed so a failure shows which case it was.
  for (const auto& c : cases) EXPECT_EQ(thresholdMagnitude(c.db), c.magnitude) << c.db;
}

class TrimTest : public ExportTest {};

// begin is the first sample whose magnitude reaches the threshold and end is one past the last. In
// the first case, 10 at index 4 and -10 at index 10 give [4, 11), and the 0 and 1 between them
// stay in.
TEST_F(TrimTest, DropsExactlyTheHeadAndTailBelowTheThreshold) {
  const struct {
    const char* what;
    int threshold;
    std::vector<std::int16_t> samples;
    std::size_t begin, end;
  } cases[] = {
      {"quiet head and tail, quiet gap inside kept",
       10,
       {0, 3, -5, 9, 10, -10, 0, 1, 200, 0, -10, 9, 0, 0},
       4,
       11},
      {"negative samples count by magnitude", 10, {-9, -10, 4, -11, -9}, 1, 4},
      {"nothing to trim", 1, {5, 0, 0, -5}, 0, 4},
      {"one sample reaches it", 300, {0, 1, -299, 300, -299, 0}, 3, 4},
      {"only the most negative sample reaches full scale", 32768, {32767, -32768, 0}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes image = imageOf(c.samples);
    const SampleRange audible{c.begin, c.end};
    // The range is checked directly, then again through a full float export at the image's own
    // rate.
    EXPECT_EQ(audibleRange(ImageSamples(image), levelOf(c.threshold)), audible);
    const Decoded d = exported(
        image,
        {.format = ExportFormat::Float, .rate = imageRate(image), .trimDb = levelOf(c.threshold)});
    // These images are shorter than the fades: everything is kept, the
    // audible part as it is, the rest fading away from it.
    ASSERT_EQ(d.samples.size(), c.samples.size());
    // Fade length in samples, plus one. A sample k steps outside the audible part is scaled by 1 -
    // k/fade, so none of these short images fades all the way to zero.
    const double fade = std::round(kTrimFadeSeconds * imageRate(image)) + 1;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      // Before the audible part, distance counts back from begin. After it, the first sample past
      // end is at distance 1 (i + 1 - end). Inside, it is 0.
      const double distance = i < c.begin ? static_cast<double>(c.begin - i)
                              : i < c.end ? 0.0
                                          : static_cast<double>(i + 1 - c.end);
      // A float compare, since the float export holds float and not double precision.
      EXPECT_FLOAT_EQ(d.samples[i], c.samples[i] / kFullScale * (1 - distance / fade)) << i;
    }
  }
}

TEST_F(TrimTest, RenderedSoundKeepsItsAudiblePartSampleForSample) {
  // The sawtooth rises over its first samples and dies away over the passes.
  const Bytes image = rendered(sawRecord(4));
  const std::vector<std::int16_t> samples = samplesOf(image);
  const double thresholdDb = -20.0;
  // The threshold as a sample magnitude: -20 dB is 3276.8 of 32768.
  const double threshold = kFullScale * std::pow(10.0, thresholdDb / 20.0);
  const std::vector<float> real = ImageSamples(image).real();
  const std::vector<float> offsetFree = withoutOffset(
      withoutOffset(real, imageRate(image), kSilenceCutoffHz), imageRate(image), kSilenceCutoffHz);
  // A magnitude rounded to whole sample units, on the same scale as threshold.
  const auto level = [](float s) { return std::round(std::fabs(s) * kFullScale); };
  std::vector<float> reached(real.size());  // the lesser level, with or without the offset
  for (std::size_t i = 0; i < real.size(); ++i)
    reached[i] = static_cast<float>(std::min(level(real[i]), level(offsetFree[i])) / kFullScale);
  // Applied to reached, a sample counts only when both its raw level and its offset-free level
  // reach the threshold.
  const auto reaches = [&](float s) { return level(s) >= threshold; };
  const Decoded d = exported(
      image, {.format = ExportFormat::Wav16, .rate = imageRate(image), .trimDb = thresholdDb});
  ASSERT_FALSE(d.samples.empty());
  // Where the audible part sits in the image: its first sample must be the
  // first that reaches the threshold, its fade before it.
  const auto first = std::ranges::find_if(reached, reaches);
  ASSERT_NE(first, reached.end());
  // Where the image starts within fade samples of begin, fewer than fade samples of head are kept.
  // The export is head, then the audible part, then a tail fade of fade samples. For example,
  // begin 500, fade 320 and 10640 exported samples give head 320 and end 500 - 320 + 10640 - 320 =
  // 10500.
  const auto fade = static_cast<std::size_t>(std::lround(kTrimFadeSeconds * imageRate(image)));
  const auto begin = static_cast<std::size_t>(first - reached.begin());
  const std::size_t head = std::min(begin, fade);
  const std::size_t end = begin - head + d.samples.size() - fade;
  // The tail fade must fit inside the image, or the length arithmetic above would not hold.
  ASSERT_LT(end + fade, samples.size()) << "the fixture has a quiet tail";
  // Inside the audible part the 16-bit export equals the image exactly, shifted by the head kept
  // before it.
  for (std::size_t i = begin; i < end; ++i)
    ASSERT_EQ(d.samples[i - begin + head], samples[i] / kFullScale) << i;
  // The part ends on a sample that reaches the threshold, and no later sample reaches it.
  EXPECT_TRUE(reaches(reached[end - 1]));
  EXPECT_TRUE(
      std::none_of(reached.begin() + static_cast<std::ptrdiff_t>(end), reached.end(), reaches));
}

// A sound that stops on a constant offset: the offset is silence to the trim,
// and the cut through it fades out instead of clicking.
TEST_F(TrimTest, ASoundEndingOnAnOffsetEndsWithTheSound) {
  const int rate = kExportRates[0];
  const std::size_t toneEnd = 6400;  // 0.2 s of tone, then 1 s of a constant offset
  // Every sample starts at the offset of -400; the loop below overwrites the first toneEnd with
  // the tone.
  std::vector<std::int16_t> samples(toneEnd + 32000, -400);
  for (std::size_t i = 0; i < toneEnd; ++i)
    samples[i] = static_cast<std::int16_t>(-400 + 8000 * std::sin(0.1 * static_cast<double>(i)));
  const Bytes image = imageOf(samples);
  // The offset alone reaches the usual level, so the tail can be dropped only if the trim measures
  // without the offset.
  ASSERT_GE(400, thresholdMagnitude(kTrimLevels.usual)) << "the offset alone reaches the level";
  for (bool removeOffset : {false, true}) {
    SCOPED_TRACE(removeOffset ? "offset removed" : "offset kept");
    const Decoded d = exported(image, {.format = ExportFormat::Float,
                                       .rate = rate,
                                       .trimDb = kTrimLevels.usual,
                                       .removeOffset = removeOffset});
    ASSERT_GT(d.samples.size(), toneEnd);
    // In both modes the export ends within 0.05 s of the tone, so the offset tail is gone.
    EXPECT_LT(d.samples.size(), toneEnd + static_cast<std::size_t>(0.05 * rate));
    const double last = std::fabs(d.samples.back()) * kFullScale;
    // The last sample is smaller than one fade step of the offset's 400, so it sits at the bottom
    // of the fade.
    EXPECT_LT(last, 400.0 / (kTrimFadeSeconds * rate)) << "the cut is faded";
    if (!removeOffset) {
      // With the offset kept, sample 100 lies well inside the tone and comes out unchanged.
      EXPECT_EQ(d.samples[100], samples[100] / kFullScale);
    }
  }
}

TEST_F(TrimTest, RemovingTheOffsetKeepsTheSound) {
  const int rate = kExportRates[0];
  std::vector<std::int16_t> samples(2 * rate);
  const double w = 2 * std::numbers::pi * 100.0 / rate;  // 100 Hz, on an offset of 3000
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(3000 + 6000 * std::sin(w * i)));
  const Decoded d = exported(imageOf(samples),
                             {.format = ExportFormat::Float, .rate = rate, .removeOffset = true});
  ASSERT_EQ(d.samples.size(), samples.size());
  // Over the last second, whole periods: no offset left, the tone's level kept.
  double sum = 0, power = 0;
  for (std::size_t i = samples.size() / 2; i < samples.size(); ++i) {
    sum += d.samples[i];
    power += d.samples[i] * d.samples[i];
  }
  const double n = static_cast<double>(samples.size() / 2);
  // Any offset left averages to less than one sample unit.
  EXPECT_LT(std::fabs(sum / n) * kFullScale, 1.0);
  // sqrt(2 * power / n) is the amplitude of a sine from its mean power. It must be within 0.05 dB
  // of 6000.
  EXPECT_NEAR(20 * std::log10(std::sqrt(2 * power / n) * kFullScale / 6000), 0.0, 0.05);
}

// keptRange includes the fades around the audible part. Exporting the trimmed image must match
// exporting that slice untrimmed, which holds only if trimming is done before resampling. The
// fades fall on zeros, so fading changes nothing there.
TEST_F(TrimTest, ResamplesWhatIsKept) {
  // A square wave in silence: the fades around it fade silence.
  std::vector<std::int16_t> samples(20000, 0);
  // Square wave of period 80 samples, ±8000, from 3000 to 17000.
  for (std::size_t i = 3000; i < 17000; ++i) samples[i] = (i / 40) % 2 ? 8000 : -8000;
  const Bytes image = imageOf(samples);
  const SampleRange kept = keptRange(ImageSamples(image), -40.0);
  // The kept range reaches past the square on both sides, into silence.
  ASSERT_LT(kept.begin, 3000u);
  ASSERT_GT(kept.end, 17000u);
  const Bytes keptImage = imageOf(slice(samples, kept.begin, kept.end));
  for (ExportFormat format : {ExportFormat::Float, ExportFormat::Wav16}) {
    for (int rate : {44100, 48000}) {
      const Decoded trimmed =
          exported(image, {.format = format, .rate = rate, .trimDb = -40.0}, "trimmed");
      const Decoded direct = exported(keptImage, {.format = format, .rate = rate}, "direct");
      EXPECT_EQ(trimmed.samples, direct.samples) << formatName(format) << " at " << rate;
    }
  }
}

// Every magnitude is at most 7 and the threshold is 8, so the audible range is empty. The export
// must throw and leave no file behind.
TEST_F(TrimTest, ASoundAllBelowTheThresholdIsNotExported) {
  const Bytes image = imageOf({0, 5, -7, 3, 0});
  const std::string path = pathOf("quiet.wav");
  try {
    exportImageFile(path, image, {.trimDb = levelOf(8)});
    ADD_FAILURE() << "exported";
  } catch (const ExportError& e) {
    EXPECT_STREQ(e.what(), "The whole sound is below the trim threshold");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

class NormalizeTest : public ExportTest {};

TEST_F(NormalizeTest, PeakMeetsTheTargetInEveryFormatAndRate) {
  const Bytes images[] = {rendered(sawRecord(2)), imageOf({0, 100, -250, 30, 0, 7})};
  for (const Bytes& image : images) {
    for (ExportFormat format : kExportFormats) {
      for (int rate : kExportRates) {
        // The Ogg cases skip after the trace is set, so only the lossless formats are measured.
        for (double target : {0.0, -0.5, -3.0, -12.5, -40.0}) {
          const ExportSettings settings{.format = format, .rate = rate, .normalizeDb = target};
          SCOPED_TRACE(formatLabel(settings) + ", target " + std::to_string(target));
          // Vorbis is lossy: only its length and rate are checked elsewhere.
          if (format == ExportFormat::Ogg) continue;
          const Decoded d = exported(image, settings);
          EXPECT_NEAR(peakDb(d.samples), target, 0.1);
        }
      }
    }
  }
}

TEST_F(NormalizeTest, ScalesAndChangesNothingElse) {
  const Bytes image = rendered(sawRecord(2));
  const std::vector<std::int16_t> samples = samplesOf(image);
  // Largest magnitude as a fraction of full scale.
  const double peak =
      std::ranges::max(samples, {}, [](std::int16_t s) { return std::abs(s); }) / kFullScale;
  const double target = -6.0;
  const Decoded d = exported(
      image, {.format = ExportFormat::Float, .rate = imageRate(image), .normalizeDb = target});
  ASSERT_EQ(d.samples.size(), samples.size());
  // Gain that maps the peak to the target; for example, -6 dB is about 0.501, so a peak of 0.5
  // gets a gain of about 1.002.
  const double gain = std::pow(10.0, target / 20.0) / std::fabs(peak);
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_NEAR(d.samples[i], samples[i] / kFullScale * gain, 1e-6) << i;
}

TEST_F(NormalizeTest, SilenceStaysSilence) {
  // A zero peak gives no gain to apply; the default format is used and every sample must stay 0.
  const Bytes image = imageOf(std::vector<std::int16_t>(1000, 0));
  const Decoded d = exported(image, {.rate = imageRate(image), .normalizeDb = -1.0});
  EXPECT_EQ(d.samples, std::vector<double>(1000, 0.0));
}

}  // namespace
}  // namespace vortsg
