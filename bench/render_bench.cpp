// Render speed of both renderers. Run: build/bench/render_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "numeric_mode.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace {

using namespace vortsg;

TVORTStruct vortRecord(std::uint8_t wave, std::uint8_t strange, std::uint8_t loops) {
  TVORTStruct r{};
  r.fVal0 = 0.5;
  r.fVal1 = 0.1;
  r.fVal2 = 0.9995;
  r.fVal3 = 0.02;
  r.fVal4 = 0.99;
  r.fVal5 = 0.8;
  r.fVal6 = 0.3;
  r.cVal0 = wave;
  r.cVal1 = loops;
  r.cVal2 = strange;
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 37 * i);
  r.stepP[5] = 1;
  return r;
}

TMELKOStruct melkoRecord(bool extras, std::uint8_t loops) {
  TMELKOStruct r{};
  r.fVal0 = 0.5f;
  r.fVal1 = 0.1f;
  r.fVal2 = 0.9995f;
  r.fVal3 = 0.02f;
  r.fVal4 = 0.99f;
  r.fVal5 = 0.8f;
  r.fVal6 = 0.3f;
  r.cVal0 = 2;
  r.cVal1 = loops;
  r.cVal3 = 9;
  r.noteHold = 1500;
  r.noteRelease = 1000;
  if (extras) {
    r.flanger = 1;
    r.strange2 = 4;
  }
  for (int i = 0; i < kSteps; ++i) r.notes[i] = static_cast<std::int16_t>(533 + 37 * i);
  return r;
}

std::vector<std::uint8_t>& image() {
  static std::vector<std::uint8_t> buffer(kRenderBufferBytes);
  return buffer;
}

// Args: passes, wave (1 saw, 2 shaped), numeric mode (0 start-up, 1 truncating)
void BM_RenderVORT(benchmark::State& state) {
  static VortRenderer renderer;
  const auto passes = static_cast<int>(state.range(0));
  const auto wave = static_cast<std::uint8_t>(state.range(1));
  const TVORTStruct record =
      vortRecord(wave, wave == 2 ? 9 : 0, static_cast<std::uint8_t>(passes - 1));
  setNumericMode(state.range(2) ? NumericMode::TruncatingSingle : NumericMode::StartUp);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  setNumericMode(NumericMode::StartUp);
  state.SetItemsProcessed(state.iterations() * passes * kPassSamples);
}
BENCHMARK(BM_RenderVORT)
    ->ArgNames({"passes", "wave", "truncating"})
    ->ArgsProduct({{1, 26}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Args: passes, comb and flanger on
void BM_RenderMELKO(benchmark::State& state) {
  static MelkoRenderer renderer;
  const auto passes = static_cast<int>(state.range(0));
  const TMELKOStruct record =
      melkoRecord(state.range(1) != 0, static_cast<std::uint8_t>(passes - 1));
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  setNumericMode(NumericMode::StartUp);
  state.SetItemsProcessed(state.iterations() * passes * kPassSamples);
}
BENCHMARK(BM_RenderMELKO)
    ->ArgNames({"passes", "extras"})
    ->ArgsProduct({{1, 26}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
