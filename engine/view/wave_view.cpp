/*
 * Maps pixel columns to sample ranges and keeps zoom and scroll inside the image. wholeImage and
 * zoomedView both finish through clampedView.
 */
#include "view/wave_view.h"

#include <algorithm>
#include <cmath>

namespace vortsg {

ColumnSamples columnSamples(const WaveView& view, int column) {
  const auto edge = [&view](int c) {
    return static_cast<std::int64_t>(std::floor(view.firstSample + c * view.samplesPerColumn));
  };
  const std::int64_t begin = edge(column);
  // Forcing end past begin gives each narrow column one sample. With firstSample 0 and 0.25
  // samples per column, column 1 spans floor 0.25 to floor 0.5, so it gets {0, 1}.
  return {begin, std::max(edge(column + 1), begin + 1)};
}

std::vector<SampleExtent> waveEnvelope(const MinMaxPyramid& pyramid, const WaveView& view) {
  std::vector<SampleExtent> columns(static_cast<std::size_t>(std::max(view.columns, 0)));
  for (int c = 0; c < view.columns; ++c) {
    const ColumnSamples samples = columnSamples(view, c);
    columns[static_cast<std::size_t>(c)] = pyramid.extent(samples.begin, samples.end);
  }
  return columns;
}

WaveView wholeImage(std::int64_t samples, int columns) {
  return clampedView({0, 1e300, columns}, samples);
}

WaveView clampedView(WaveView view, std::int64_t samples) {
  if (view.columns <= 0) return {0, 1, view.columns};
  // For example, 1000 samples on 100 columns allow at most 10 samples per column. At that scale
  // firstSample is at most 1000 - 10 × 100 = 0.
  const double whole = std::max(static_cast<double>(samples) / view.columns, kMinSamplesPerColumn);
  view.samplesPerColumn = std::clamp(view.samplesPerColumn, kMinSamplesPerColumn, whole);
  const double lastFirst =
      std::max(0.0, static_cast<double>(samples) - view.samplesPerColumn * view.columns);
  view.firstSample = std::clamp(view.firstSample, 0.0, lastFirst);
  return view;
}

WaveView zoomedView(const WaveView& view, double factor, double anchorColumn,
                    std::int64_t samples) {
  const double anchorSample = view.firstSample + anchorColumn * view.samplesPerColumn;
  WaveView zoomed = view;
  zoomed.samplesPerColumn =
      clampedView({0, view.samplesPerColumn / factor, view.columns}, samples).samplesPerColumn;
  // The scale is clamped before placement so the anchor sample stays put. For example, first 100,
  // 4 per column and anchor column 10 (sample 140) with factor 2 give 2 per column and first 120.
  // The final clamp can still shift the view at either end.
  zoomed.firstSample = anchorSample - anchorColumn * zoomed.samplesPerColumn;
  return clampedView(zoomed, samples);
}

}  // namespace vortsg
