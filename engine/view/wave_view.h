#pragma once
// What a wave view shows: which samples fall in each pixel column, their
// min/max envelope, and the zoom and scroll arithmetic that keeps the view
// inside the image.
#include <cstdint>
#include <vector>

#include "sound/image_format.h"
#include "view/min_max_pyramid.h"

namespace vortsg {

// Zoomed in fully, one sample spans this many columns.
inline constexpr double kMinSamplesPerColumn = 1.0 / 32.0;

struct WaveView {
  double firstSample = 0;  // at the left edge of column 0
  double samplesPerColumn = 1;
  int columns = 0;
  bool operator==(const WaveView&) const = default;
};

// The samples [begin, end) that column draws, before clipping to the image:
// the samples whose start lies in the column, or, when the column is
// narrower than a sample, the one sample under it.
struct ColumnSamples {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};
ColumnSamples columnSamples(const WaveView& view, int column);

// One extent per column; empty past the image's end.
std::vector<SampleExtent> waveEnvelope(const MinMaxPyramid& pyramid, const WaveView& view);

// The whole image across the columns.
WaveView wholeImage(std::int64_t samples, int columns);
// The nearest view inside the image: no further out than the whole image,
// no further in than kMinSamplesPerColumn, no scrolling past either end.
WaveView clampedView(WaveView view, std::int64_t samples);
// Zoomed in by factor (> 1) or out (< 1), keeping the sample under the
// anchor column where it is.
WaveView zoomedView(const WaveView& view, double factor, double anchorColumn, std::int64_t samples);

}  // namespace vortsg
