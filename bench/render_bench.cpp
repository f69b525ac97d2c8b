// Render speed of both renderers against the floor that the bits force: the
// filter chain alone, one sample after the other through the x87 unit.
// items_per_second is samples per second. The machine's speed may swing from
// run to run, so compare a render with the floor of the same run, e.g. with
//   --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench_records.h"
#include "numeric_mode.h"
#include "sound/filter_loop.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace {

using namespace vortsg;

constexpr int kBenchPasses = 26;

using bench::melkoRecord;
using bench::vortRecord;

std::vector<std::uint8_t>& image() {
  static std::vector<std::uint8_t> buffer(kRenderBufferBytes);
  return buffer;
}

void countSamples(benchmark::State& state, int passes) {
  state.SetItemsProcessed(state.iterations() * passes * kPassSamples);
}

// Args: passes.
void BM_VortSaw(benchmark::State& state) {
  static VortRenderer renderer;
  const auto passes = static_cast<int>(state.range(0));
  const TVORTStruct record = vortRecord(1, 0, passes);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  countSamples(state, passes);
}

void BM_VortShaped(benchmark::State& state) {
  static VortRenderer renderer;
  const auto passes = static_cast<int>(state.range(0));
  const TVORTStruct record = vortRecord(2, 9, passes);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  countSamples(state, passes);
}

void BM_MelkoSquare(benchmark::State& state) {
  static MelkoRenderer renderer;
  const auto passes = static_cast<int>(state.range(0));
  const TMELKOStruct record = melkoRecord(1, passes);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  setNumericMode(NumericMode::StartUp);
  countSamples(state, passes);
}

void BM_MelkoShaped(benchmark::State& state) {
  static MelkoRenderer renderer;
  const auto passes = static_cast<int>(state.range(0));
  const TMELKOStruct record = melkoRecord(2, passes);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  setNumericMode(NumericMode::StartUp);
  countSamples(state, passes);
}

// The floor: the filter chain alone over as many samples as a render of
// the given passes, from a note start at every step, on a sawtooth input.
void BM_FilterChainFloor(benchmark::State& state) {
  const auto passes = static_cast<int>(state.range(0));
  std::array<std::int32_t, kStepSamples> input{};
  std::array<std::int16_t, kStepSamples> output{};
  for (int j = 0; j < kStepSamples; ++j) input[j] = static_cast<std::int16_t>(j * 533) * 4 / 5;
  FilterState f;
  for (auto _ : state) {
    for (int step = 0; step < passes * 16; ++step) {
      f.prevOut = 0;
      f.cutoffDecay = 0.5;
      f.cutoffBase = 0.1;
      f.cutoffFall = 0.9995;
      f.resonance = 0.02;
      FilterLoop filter(f);
      for (int j = 0; j < kStepSamples; ++j)
        output[j] = static_cast<std::int16_t>(ClampSample(filter.step(input[j])));
      benchmark::DoNotOptimize(output.data());
    }
  }
  countSamples(state, passes);
}

void passCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("passes")->Arg(1)->Arg(kBenchPasses)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FilterChainFloor)->Apply(passCounts);
BENCHMARK(BM_VortSaw)->Apply(passCounts);
BENCHMARK(BM_VortShaped)->Apply(passCounts);
BENCHMARK(BM_MelkoSquare)->Apply(passCounts);
BENCHMARK(BM_MelkoShaped)->Apply(passCounts);

}  // namespace

BENCHMARK_MAIN();
