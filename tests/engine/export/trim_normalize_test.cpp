// Trimming keeps exactly the audible part; normalisation sets the peak.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "export/trim.h"
#include "export_fixture.h"

namespace vortsg {
namespace {

// The level of a sample magnitude in dBFS.
double levelOf(int magnitude) { return 20.0 * std::log10(magnitude / kFullScale); }

double peakDb(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  return 20.0 * std::log10(peak);
}

std::vector<std::int16_t> slice(const std::vector<std::int16_t>& s, std::size_t b, std::size_t e) {
  return {s.begin() + static_cast<std::ptrdiff_t>(b), s.begin() + static_cast<std::ptrdiff_t>(e)};
}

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
  for (const auto& c : cases) EXPECT_EQ(thresholdMagnitude(c.db), c.magnitude) << c.db;
}

class TrimTest : public ExportTest {};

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
      {"one sample reaches it", 300, {0, 1, 299, 300, 299, 0}, 3, 4},
      {"only the most negative sample reaches full scale", 32768, {32767, -32768, 32767}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes image = imageOf(c.samples);
    EXPECT_EQ(audibleRange(ImageSamples(image), levelOf(c.threshold)),
              (SampleRange{c.begin, c.end}));
    const Decoded d = exported(
        image,
        {.format = ExportFormat::Wav16, .rate = imageRate(image), .trimDb = levelOf(c.threshold)});
    const std::vector<std::int16_t> kept = slice(c.samples, c.begin, c.end);
    ASSERT_EQ(d.samples.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(d.samples[i], kept[i] / kFullScale);
  }
}

TEST_F(TrimTest, RenderedSoundKeepsItsAudiblePartSampleForSample) {
  // The sawtooth rises over its first samples and dies away over the passes.
  const Bytes image = rendered(sawRecord(4));
  const std::vector<std::int16_t> samples = samplesOf(image);
  const double thresholdDb = -20.0;
  const double threshold = kFullScale * std::pow(10.0, thresholdDb / 20.0);
  const auto reaches = [&](std::int16_t s) { return std::abs(s) >= threshold; };
  const Decoded d = exported(
      image, {.format = ExportFormat::Wav16, .rate = imageRate(image), .trimDb = thresholdDb});
  ASSERT_FALSE(d.samples.empty());
  // Where the kept part sits in the image: its first sample must be the
  // first that reaches the threshold.
  const auto first = std::ranges::find_if(samples, reaches);
  ASSERT_NE(first, samples.end());
  const auto begin = static_cast<std::size_t>(first - samples.begin());
  const std::size_t end = begin + d.samples.size();
  ASSERT_LE(end, samples.size());
  ASSERT_GT(begin, 0u) << "the fixture has a quiet head";
  ASSERT_LT(end, samples.size()) << "the fixture has a quiet tail";
  for (std::size_t i = 0; i < d.samples.size(); ++i)
    ASSERT_EQ(d.samples[i], samples[begin + i] / kFullScale) << i;
  EXPECT_TRUE(reaches(samples[end - 1]));
  EXPECT_TRUE(
      std::none_of(samples.begin() + static_cast<std::ptrdiff_t>(end), samples.end(), reaches));
}

TEST_F(TrimTest, ResamplesWhatIsKept) {
  std::vector<std::int16_t> samples(20000, 0);
  for (std::size_t i = 3000; i < 17000; ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
  const Bytes image = imageOf(samples);
  const SampleRange kept = audibleRange(ImageSamples(image), -40.0);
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
  const double peak =
      std::ranges::max(samples, {}, [](std::int16_t s) { return std::abs(s); }) / kFullScale;
  const double target = -6.0;
  const Decoded d = exported(
      image, {.format = ExportFormat::Float, .rate = imageRate(image), .normalizeDb = target});
  ASSERT_EQ(d.samples.size(), samples.size());
  const double gain = std::pow(10.0, target / 20.0) / std::fabs(peak);
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_NEAR(d.samples[i], samples[i] / kFullScale * gain, 1e-6) << i;
}

TEST_F(NormalizeTest, SilenceStaysSilence) {
  const Bytes image = imageOf(std::vector<std::int16_t>(1000, 0));
  const Decoded d = exported(image, {.rate = imageRate(image), .normalizeDb = -1.0});
  EXPECT_EQ(d.samples, std::vector<double>(1000, 0.0));
}

}  // namespace
}  // namespace vortsg
