// Cost of one append to the debug log as the log grows. Run:
// build/bench/debug_log_bench (on Qt's offscreen platform unless a display
// platform is set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "debug/debug_window.h"
#include "debug/log_text.h"
#include "patch/record_dump.h"

namespace {

using namespace vortsg;

QString vortDump() {
  TVORTStruct r{};
  r.fVal0 = 0.51234;
  r.fVal1 = 0.1;
  r.fVal2 = 0.9995;
  r.fVal3 = 0.02;
  r.fVal4 = 0.99;
  r.fVal5 = 1.5;
  r.fVal6 = 0.333;
  r.cVal0 = 2;
  r.cVal1 = 3;
  return QString::fromStdString(DumpVORTStruct(r));
}

// A log filled with dumps up to the given size.
void prefill(TForm2& window, qsizetype characters) {
  const QString dump = vortDump();
  QString block;
  while (block.size() + dump.size() <= characters) block += dump;
  window.AppendDebugText(block);
}

// Args: log size in MiB before the appends, window shown (1) or hidden (0).
void BM_AppendDump(benchmark::State& state) {
  TForm2 window;
  if (state.range(1) != 0) window.show();
  prefill(window, state.range(0) * 1024 * 1024);
  QApplication::processEvents();
  const QString dump = vortDump();
  for (auto _ : state) window.AppendDebugText(dump);
  QApplication::processEvents();
  state.counters["log_MiB_after"] = static_cast<double>(window.logLength()) / (1024 * 1024);
}
BENCHMARK(BM_AppendDump)
    ->ArgsProduct({{0, 1, 8}, {0, 1}})
    ->ArgNames({"MiB", "shown"})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

// For comparison: the same append done by reading the whole log and
// writing it back.
void BM_ReadAllAppendWriteAll(benchmark::State& state) {
  TForm2 window;
  prefill(window, state.range(0) * 1024 * 1024);
  const QString dump = vortDump();
  for (auto _ : state) {
    const QString all = window.logText() + dump;
    window.clearLog();
    window.AppendDebugText(all);
  }
}
BENCHMARK(BM_ReadAllAppendWriteAll)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("MiB")
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
