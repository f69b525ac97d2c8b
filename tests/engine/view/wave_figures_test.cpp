/*
 * Checks measureWave on images made for each figure. The clipped-sample count is compared with
 * directClippedCount. The clipped runs are checked for their number, their order and the limit on
 * how many are kept. Peak and RMS levels in dBFS are checked on a few hand-made signals. Samples
 * at -32767 or below, or at 32767 or above, count as clipped, and silence or an empty image gives
 * minus infinity.
 */
#include "view/wave_figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/wave_samples.h"
#include "view/wave_view.h"

namespace vortsg {
namespace {

TEST(WaveFigures, ClippedCountsEqualADirectCount) {
  for (std::size_t size : {0, 1, 100, 100003}) {
    const std::vector<std::int16_t> samples = noisyImage(size);
    const WaveFigures figures = measureWave(samples);
    EXPECT_EQ(figures.clippedSamples, directClippedCount(samples)) << size;
    EXPECT_EQ(figures.samples, static_cast<std::int64_t>(size));
    // The length in seconds is the sample count divided by kImageSampleRate; for size 0 both
    // figures are zero.
    EXPECT_DOUBLE_EQ(figures.seconds, static_cast<double>(size) / kImageSampleRate);
  }
}

TEST(WaveFigures, ClippedRunsAreCountedAndTheLongestKept) {
  std::vector<std::int16_t> samples(100, 5);
  const auto clip = [&samples](std::size_t first, std::size_t length, std::int16_t value) {
    for (std::size_t i = first; i < first + length; ++i) samples[i] = value;
  };
  clip(0, 2, INT16_MAX);  // at the start
  clip(10, 5, INT16_MIN);
  clip(20, 3, INT16_MAX);
  clip(30, 5, INT16_MAX);  // as long as the one at 10, found later
  clip(40, 1, INT16_MIN);
  clip(41, 1, INT16_MAX);  // a run of both signs is one run
  clip(97, 3, INT16_MIN);  // at the end
  samples[60] = -32766;    // one short of the clamp bound
  // Runs are 0-1, 10-14, 20-22, 30-34, 40-41 and 97-99; sample 60 is not clipped. Keeping the 3
  // longest gives the two five-sample runs, the earlier first, then the one at 20, which ties with
  // the run at 97 and is kept because it comes first.
  const WaveFigures figures = measureWave(samples, 3);
  EXPECT_EQ(figures.clippedSamples, 2 + 5 + 3 + 5 + 2 + 3);
  EXPECT_EQ(figures.clippedRunCount, 6);
  EXPECT_EQ(figures.longestClippedRuns, (std::vector<ClippedRun>{{10, 5}, {30, 5}, {20, 3}}));
  EXPECT_EQ(measureWave(samples, 0).longestClippedRuns.size(), 0u);
  // Asking for more runs than exist keeps all six, and asking for 0 keeps none.
  EXPECT_EQ(measureWave(samples, 10).longestClippedRuns.size(), 6u);
}

TEST(WaveFigures, BothClampBoundsAreClipped) {
  // The renderers clamp to +-32767: the negative bound clips as the positive.
  const std::vector<std::int16_t> samples{-32767, 32767, -32766, 32766, INT16_MIN};
  // -32767, 32767 and INT16_MIN count; -32766 and 32766 do not.
  EXPECT_EQ(measureWave(samples).clippedSamples, 3);
}

struct LevelCase {
  const char* name;
  std::vector<std::int16_t> samples;
  double peakDbfs;
  double rmsDbfs;
};

class Levels : public testing::TestWithParam<LevelCase> {};

// EXPECT_NEAR cannot compare infinities, because infinity minus infinity is NaN, so infinite
// expectations are compared exactly.
void expectDbfs(double actual, double expected) {
  if (std::isinf(expected)) {
    EXPECT_EQ(actual, expected);
  } else {
    EXPECT_NEAR(actual, expected, 1e-9);
  }
}

TEST_P(Levels, PeakAndRmsInDbfs) {
  const WaveFigures figures = measureWave(GetParam().samples);
  expectDbfs(figures.peakDbfs, GetParam().peakDbfs);
  expectDbfs(figures.rmsDbfs, GetParam().rmsDbfs);
}

// Full scale is 32768. One INT16_MIN among four samples peaks at 0 dBFS and has an RMS of
// sqrt(32768^2/4) = 16384, half scale, which gives kHalf; the ±16384 square is at half scale for
// both figures.
const double kHalf = 20 * std::log10(0.5);
const double kSilence = -std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, Levels,
    testing::Values(LevelCase{"FullScaleNegative", {0, INT16_MIN, 0, 0}, 0, kHalf},
                    LevelCase{"HalfScaleSquare", {16384, -16384, 16384, -16384}, kHalf, kHalf},
                    LevelCase{"Silence", {0, 0, 0}, kSilence, kSilence},
                    LevelCase{"NoSamples", {}, kSilence, kSilence}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortsg
