/*
 * Checks the wave view's column arithmetic and its navigation. A WaveView holds a first sample, a
 * count of samples per column and a column count. columnSamples maps a column to a half-open
 * sample range, and waveEnvelope must give each column the same min and max that a direct scan of
 * that range gives. These views run over one shared noisy image, from the whole image in one
 * column down to fully zoomed in. Navigation tests check that zooming keeps the sample under the
 * anchor column, that zoom and scroll stay inside the image, and that tiny or empty images still
 * give valid views.
 */
#include "view/wave_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/wave_samples.h"

namespace vortsg {
namespace {

constexpr std::size_t kImageSize = 200003;

struct ViewCase {
  const char* name;
  WaveView view;
};

class Envelopes : public testing::TestWithParam<ViewCase> {
 protected:
  // The image and its pyramid are built once for the suite and shared by every view case; the
  // pyramid is freed before the samples it was built from.
  static void SetUpTestSuite() {
    samples_ = new std::vector<std::int16_t>(noisyImage(kImageSize));
    pyramid_ = new MinMaxPyramid(*samples_);
  }
  static void TearDownTestSuite() {
    delete pyramid_;
    delete samples_;
  }
  static const std::vector<std::int16_t>* samples_;
  static const MinMaxPyramid* pyramid_;
};
const std::vector<std::int16_t>* Envelopes::samples_ = nullptr;
const MinMaxPyramid* Envelopes::pyramid_ = nullptr;

TEST_P(Envelopes, EachColumnIsTheDirectMinMaxOfItsSamples) {
  const WaveView& view = GetParam().view;
  const std::vector<SampleExtent> envelope = waveEnvelope(*pyramid_, view);
  ASSERT_EQ(envelope.size(), static_cast<std::size_t>(view.columns));
  for (int c = 0; c < view.columns; ++c) {
    const ColumnSamples s = columnSamples(view, c);
    EXPECT_EQ(envelope[static_cast<std::size_t>(c)], directExtent(*samples_, s.begin, s.end))
        << "column " << c;
  }
}

TEST_P(Envelopes, ColumnsCoverEverySampleInTheViewOnce) {
  const WaveView& view = GetParam().view;
  // Below one sample per column, neighbouring columns land on the same sample, so each column gets
  // the single sample at floor(firstSample + c * samplesPerColumn) and the ranges repeat rather
  // than tile.
  if (view.samplesPerColumn < 1) {
    // Each column shows the sample under it.
    for (int c = 0; c < view.columns; ++c) {
      const ColumnSamples s = columnSamples(view, c);
      EXPECT_EQ(s.end - s.begin, 1);
      EXPECT_EQ(s.begin, static_cast<std::int64_t>(
                             std::floor(view.firstSample + c * view.samplesPerColumn)));
    }
    return;
  }
  // Otherwise the ranges tile the view. For OddZoomAndStart the first starts at floor(1234.567) =
  // 1234 and the last ends at floor(1234.567 + 500 * 37.3) = floor(19884.567) = 19884.
  EXPECT_EQ(columnSamples(view, 0).begin, static_cast<std::int64_t>(std::floor(view.firstSample)));
  for (int c = 0; c + 1 < view.columns; ++c)
    EXPECT_EQ(columnSamples(view, c).end, columnSamples(view, c + 1).begin) << "column " << c;
  const double viewEnd = view.firstSample + view.columns * view.samplesPerColumn;
  EXPECT_EQ(columnSamples(view, view.columns - 1).end,
            static_cast<std::int64_t>(std::floor(viewEnd)));
}

// A view of all kImageSize samples spread over the given number of columns.
const WaveView wholeAt(int columns) { return wholeImage(kImageSize, columns); }

INSTANTIATE_TEST_SUITE_P(
    Views, Envelopes,
    testing::Values(ViewCase{"WholeInOneColumn", wholeAt(1)},
                    ViewCase{"WholeInSevenColumns", wholeAt(7)},
                    ViewCase{"WholeInOddWidth", wholeAt(641)}, ViewCase{"WholeWide", wholeAt(1921)},
                    ViewCase{"OddZoomAndStart", {1234.567, 37.3, 500}},
                    ViewCase{"BlockSizedColumns", {4096, 1024, 150}},
                    ViewCase{"OneSamplePerColumn", {99999, 1, 800}},
                    ViewCase{"QuarterSampleColumns", {17.5, 0.25, 333}},
                    ViewCase{"FullyZoomedIn", {200000 - 3, kMinSamplesPerColumn, 64}},
                    ViewCase{"RunsPastTheEnd", {190000.25, 50.5, 400}}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// Columns 0 to 9 cover samples 900 to 999; columns 10 to 19 lie past the 1000-sample image and
// must be empty.
TEST(WaveEnvelope, ColumnsPastTheImageAreEmpty) {
  const std::vector<std::int16_t> samples = noisyImage(1000);
  const MinMaxPyramid pyramid(samples);
  const std::vector<SampleExtent> envelope = waveEnvelope(pyramid, {900, 10, 20});
  for (int c = 0; c < 10; ++c) EXPECT_FALSE(envelope[static_cast<std::size_t>(c)].empty());
  for (int c = 10; c < 20; ++c) EXPECT_TRUE(envelope[static_cast<std::size_t>(c)].empty());
}

// A view is inside the image when it is no narrower than kMinSamplesPerColumn, starts at 0 or
// later, and ends by the last sample. For an image shorter than a fully zoomed view, it may
// instead end by kMinSamplesPerColumn times the column count. The 1e-6 allows for rounding in the
// double sum.
void expectInsideImage(const WaveView& view, std::int64_t samples) {
  EXPECT_GE(view.samplesPerColumn, kMinSamplesPerColumn);
  EXPECT_GE(view.firstSample, 0);
  const double end = view.firstSample + view.samplesPerColumn * view.columns;
  EXPECT_LE(
      end,
      std::max<double>(static_cast<double>(samples), kMinSamplesPerColumn * view.columns) + 1e-6);
}

TEST(WaveViewNavigation, ZoomStopsAtSingleSamplesAndAtTheWholeImage) {
  const std::int64_t n = 14458880;
  // 14458880 samples over 1000 columns make 14458.88 samples per column.
  const WaveView whole = wholeImage(n, 1000);
  EXPECT_DOUBLE_EQ(whole.samplesPerColumn * 1000, static_cast<double>(n));
  WaveView view = whole;
  for (int i = 0; i < 100; ++i) {
    // A hundred zooms in by 1.25 around column 731 go past the narrowest column, so the width must
    // stop at kMinSamplesPerColumn. A hundred zooms out by 0.8 must then stop at exactly the
    // whole-image view.
    view = zoomedView(view, 1.25, 731, n);
    expectInsideImage(view, n);
  }
  EXPECT_EQ(view.samplesPerColumn, kMinSamplesPerColumn);
  for (int i = 0; i < 100; ++i) {
    view = zoomedView(view, 0.8, 13, n);
    expectInsideImage(view, n);
  }
  EXPECT_EQ(view, whole);
}

TEST(WaveViewNavigation, ZoomKeepsTheSampleUnderTheAnchor) {
  const std::int64_t n = 1000000;
  const WaveView view{300000, 100, 800};
  // Zooming by 2 halves the width from 100 to 50 samples. Sample 300000 + 200 * 100 = 320000 stays
  // under column 200, so firstSample becomes 320000 - 200 * 50 = 310000.
  const WaveView zoomed = zoomedView(view, 2, 200, n);
  EXPECT_DOUBLE_EQ(zoomed.samplesPerColumn, 50);
  EXPECT_DOUBLE_EQ(zoomed.firstSample + 200 * zoomed.samplesPerColumn,
                   view.firstSample + 200 * view.samplesPerColumn);
}

TEST(WaveViewNavigation, ScrollingStopsAtBothEnds) {
  const std::int64_t n = 1000000;
  // -5000 is pulled up to 0. A start at 999000 would end 80000 samples later, past a million, so
  // it is pulled back to 1000000 - 80000 = 920000.
  EXPECT_EQ(clampedView({-5000, 100, 800}, n).firstSample, 0);
  EXPECT_EQ(clampedView({999000, 100, 800}, n).firstSample, n - 100 * 800);
  // Zooming out at the end pulls the view back inside.
  const WaveView zoomed = zoomedView({n - 100 * 800, 100, 800}, 0.5, 799, n);
  expectInsideImage(zoomed, n);
  EXPECT_DOUBLE_EQ(zoomed.firstSample + zoomed.samplesPerColumn * 800, static_cast<double>(n));
}

TEST(WaveViewNavigation, ShortImagesAndEmptyOnesStayValid) {
  // Fewer samples than the fully zoomed view holds.
  const WaveView view = wholeImage(3, 1000);
  EXPECT_EQ(view.samplesPerColumn, kMinSamplesPerColumn);
  EXPECT_EQ(view.firstSample, 0);
  EXPECT_EQ(wholeImage(0, 1000).firstSample, 0);
  EXPECT_EQ(wholeImage(1000, 0).columns, 0);
  // An empty pyramid still gives one entry per column, and the first of them is empty.
  EXPECT_TRUE(waveEnvelope(MinMaxPyramid(), wholeImage(0, 10))[0].empty());
}

}  // namespace
}  // namespace vortsg
