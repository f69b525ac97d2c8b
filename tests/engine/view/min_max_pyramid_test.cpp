/*
 * Checks MinMaxPyramid::extent against directExtent, a plain scan over the samples, on images from
 * empty to about a hundred thousand samples. Random stretches may start or end up to one block
 * outside the image, may be short or long, and may be reversed. Stretches on multiples of the
 * first block size and single full-scale samples at chosen places exercise the block edges. Empty,
 * reversed and out-of-image stretches must give an empty extent.
 */
#include "view/min_max_pyramid.h"

#include <gtest/gtest.h>

#include <random>

#include "view/wave_samples.h"

namespace vortsg {
namespace {

// The sample count of one first-level block, 2^kFirstBlockShift; positions below are drawn from
// one block before the image to one block past its end.
constexpr std::int64_t kBlock = std::int64_t{1} << MinMaxPyramid::kFirstBlockShift;

class PyramidSizes : public testing::TestWithParam<std::size_t> {};

TEST_P(PyramidSizes, ExtentEqualsDirectMinMaxForAnyStretch) {
  const std::vector<std::int16_t> samples = noisyImage(GetParam());
  const MinMaxPyramid pyramid(samples);
  const auto n = static_cast<std::int64_t>(samples.size());
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int64_t> position(-kBlock, n + kBlock);
  for (int i = 0; i < 2000; ++i) {
    const std::int64_t a = position(random);
    // About a third of the pairs are short stretches of 0 to 39 samples after a, which test the
    // partial parts inside a block; the rest are two free draws, so b may come before a and the
    // extent is then empty.
    const std::int64_t b =
        random() % 3 == 0 ? a + static_cast<std::int64_t>(random() % 40) : position(random);
    EXPECT_EQ(pyramid.extent(a, b), directExtent(samples, a, b)) << a << ".." << b;
  }
  // The whole image, and stretches on block edges.
  EXPECT_EQ(pyramid.extent(0, n), directExtent(samples, 0, n));
  for (std::int64_t edge = 0; edge <= n; edge += kBlock * 5) {
    EXPECT_EQ(pyramid.extent(edge, n), directExtent(samples, edge, n));
    EXPECT_EQ(pyramid.extent(0, edge), directExtent(samples, 0, edge));
    // A two-sample stretch across each block edge; at edge 0 it starts at -1, half outside the
    // image.
    EXPECT_EQ(pyramid.extent(edge - 1, edge + 1), directExtent(samples, edge - 1, edge + 1));
  }
}

// Below one block, at block sizes and powers of two, and uneven sizes.
INSTANTIATE_TEST_SUITE_P(Sizes, PyramidSizes,
                         testing::Values(0, 1, 15, 16, 17, 31, 32, 33, 4096, 4097, 100003));

TEST(MinMaxPyramid, StretchOutsideTheImageIsEmpty) {
  const std::vector<std::int16_t> samples = noisyImage(100);
  const MinMaxPyramid pyramid(samples);
  EXPECT_TRUE(pyramid.extent(100, 200).empty());
  EXPECT_TRUE(pyramid.extent(-50, 0).empty());
  EXPECT_TRUE(pyramid.extent(40, 40).empty());
  EXPECT_TRUE(pyramid.extent(41, 40).empty());
  EXPECT_TRUE(MinMaxPyramid().extent(0, 10).empty());
}

TEST(MinMaxPyramid, FindsASingleFullScaleSampleAnywhere) {
  std::vector<std::int16_t> samples(5000, 0);
  // One INT16_MIN sample at each end of the image and on both sides of 16 and 2048, so the minimum
  // falls at the start, the inside and the end of a block.
  for (std::int64_t at : {0, 1, 15, 16, 2047, 2048, 4999}) {
    samples.assign(5000, 0);
    samples[static_cast<std::size_t>(at)] = INT16_MIN;
    const MinMaxPyramid pyramid(samples);
    // All other samples are 0, so the whole image spans INT16_MIN to 0, and the stretch after the
    // minimum must not report it as its low.
    EXPECT_EQ(pyramid.extent(0, 5000), (SampleExtent{INT16_MIN, 0})) << at;
    EXPECT_EQ(pyramid.extent(at, at + 1), (SampleExtent{INT16_MIN, INT16_MIN})) << at;
    if (at + 1 < 5000) {
      EXPECT_EQ(pyramid.extent(at + 1, 5000).low, 0) << at;
    }
  }
}

}  // namespace
}  // namespace vortsg
