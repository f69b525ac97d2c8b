// Render speed through the C library against the engine's own renderers,
// on the records of render_bench: the library adds a call boundary (the
// floating-point environment kept, errors caught) and its position-
// independent build. items_per_second is samples per second; compare in one
// run, e.g. with
//   --benchmark_enable_random_interleaving=true --benchmark_repetitions=10
#include <benchmark/benchmark.h>
#include <vortsg/vortsg.h>

#include <vector>

#include "bench_records.h"
#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace {

using namespace vortsg;

constexpr int kBenchPasses = 26;

std::vector<std::uint8_t>& image() {
  static std::vector<std::uint8_t> buffer(kRenderBufferBytes);
  return buffer;
}

void countSamples(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kBenchPasses * kPassSamples);
}

template <typename Record>
void renderThroughLibrary(benchmark::State& state, const Record& record) {
  const auto bytes = recordBytes(record);
  vortsg_engine* engine = vortsg_engine_new();
  std::size_t written = 0;
  for (auto _ : state) {
    const int status = vortsg_render_wav(engine, bytes.data(), bytes.size(), image().data(),
                                         image().size(), &written);
    if (status != VORTSG_OK) state.SkipWithError(vortsg_engine_error(engine));
    benchmark::DoNotOptimize(written);
  }
  vortsg_engine_free(engine);
  countSamples(state);
}

void BM_EngineVortSaw(benchmark::State& state) {
  static VortRenderer renderer;
  const TVORTStruct record = bench::vortRecord(1, 0, kBenchPasses);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  countSamples(state);
}

void BM_LibraryVortSaw(benchmark::State& state) {
  renderThroughLibrary(state, bench::vortRecord(1, 0, kBenchPasses));
}

void BM_EngineMelkoShaped(benchmark::State& state) {
  static MelkoRenderer renderer;
  const TMELKOStruct record = bench::melkoRecord(2, kBenchPasses);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(record, image()));
  setNumericMode(NumericMode::StartUp);
  countSamples(state);
}

void BM_LibraryMelkoShaped(benchmark::State& state) {
  renderThroughLibrary(state, bench::melkoRecord(2, kBenchPasses));
}

BENCHMARK(BM_EngineVortSaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryVortSaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineMelkoShaped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryMelkoShaped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
