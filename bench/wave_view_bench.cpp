// Wave view speed for the largest image (256 passes, 14,458,880 samples):
// the min/max pyramid built once per image, the figures measured once per
// image, and the envelope of one view, which runs on every repaint and must
// take well under a frame (16 ms). Run: build/bench/wave_view_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_records.h"
#include "sound/vort_renderer.h"
#include "view/min_max_pyramid.h"
#include "view/wave_figures.h"
#include "view/wave_view.h"

namespace {

using namespace vortsg;

std::span<const std::int16_t> largestImage() {
  return samplesOfBytes(std::span(bench::largestImage()).subspan(kHeaderBytes));
}

void BM_PyramidBuild(benchmark::State& state) {
  const auto samples = largestImage();
  for (auto _ : state) benchmark::DoNotOptimize(MinMaxPyramid(samples));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples.size()));
}
BENCHMARK(BM_PyramidBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Figures(benchmark::State& state) {
  const auto samples = largestImage();
  for (auto _ : state) benchmark::DoNotOptimize(measureWave(samples));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples.size()));
}
BENCHMARK(BM_Figures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Args: width in columns, zoom (0: the whole image; n: 2^n times closer,
// at an odd place in the middle).
void BM_Envelope(benchmark::State& state) {
  const auto samples = largestImage();
  const MinMaxPyramid pyramid(samples);
  const auto n = static_cast<std::int64_t>(samples.size());
  const int columns = static_cast<int>(state.range(0));
  WaveView view = wholeImage(n, columns);
  if (state.range(1) > 0) {
    view.samplesPerColumn /= static_cast<double>(std::int64_t{1} << state.range(1));
    view.firstSample = static_cast<double>(n) / 2 + 12345.678;
    view = clampedView(view, n);
  }
  for (auto _ : state) benchmark::DoNotOptimize(waveEnvelope(pyramid, view));
  state.counters["samplesPerColumn"] = view.samplesPerColumn;
}
BENCHMARK(BM_Envelope)
    ->ArgNames({"columns", "zoom"})
    ->ArgsProduct({{640, 1920, 3840}, {0, 6, 12}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
