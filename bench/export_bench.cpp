// Export speed for the largest image (256 passes) in every format and rate,
// to bytes in memory. Run: build/bench/export_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_records.h"
#include "export/export_image.h"
#include "sound/primitives.h"

namespace {

using namespace vortsg;

using bench::largestImage;

// Args: format (index into kExportFormats), rate, trim and normalise (0/1)
void BM_Export(benchmark::State& state) {
  const std::vector<std::uint8_t>& image = largestImage();
  ExportSettings settings{.format = kExportFormats[static_cast<std::size_t>(state.range(0))],
                          .rate = static_cast<int>(state.range(1))};
  if (state.range(2)) {
    settings.trimDb = -60.0;
    settings.normalizeDb = -1.0;
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes = exportImage(image, settings).size();
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>((image.size() - kHeaderBytes) / 2));
}
BENCHMARK(BM_Export)
    ->ArgNames({"format", "rate", "trimNorm"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {32000, 44100, 48000}, {0}})
    ->Args({0, 48000, 1})
    ->Args({4, 48000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
