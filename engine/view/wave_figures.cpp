/*
 * Measures a sample span in one pass: peak, sum of squares for RMS, and runs of clipped samples. A
 * run is closed by the next unclipped sample or by the end of the span, then offered to keepRun,
 * which holds the runsKept longest in order.
 */
#include "view/wave_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "view/wave_view.h"

namespace vortsg {
namespace {

// Keeps the runsKept longest runs, sorted, as they are found.
void keepRun(std::vector<ClippedRun>& runs, ClippedRun run, std::size_t runsKept) {
  const auto longerFirst = [](const ClippedRun& a, const ClippedRun& b) {
    return a.length != b.length ? a.length > b.length : a.first < b.first;
  };
  // A full list drops a run that would not sort ahead of its last entry. For example, with
  // runsKept 2 and kept {5@0, 3@10}, run 3@20 is dropped, while 4@20 goes between them and 3@10
  // falls off.
  if (runs.size() == runsKept && (runsKept == 0 || !longerFirst(run, runs.back()))) return;
  // upper_bound places a run after its equals, so earlier runs stay first among equal lengths.
  runs.insert(std::upper_bound(runs.begin(), runs.end(), run, longerFirst), run);
  if (runs.size() > runsKept) runs.pop_back();
}

}  // namespace

WaveFigures measureWave(std::span<const std::int16_t> samples, std::size_t runsKept) {
  WaveFigures figures;
  figures.samples = static_cast<std::int64_t>(samples.size());
  figures.seconds = static_cast<double>(figures.samples) / kImageSampleRate;
  int peak = 0;
  // Exact: at most 2^30 per sample, and far fewer than 2^33 samples.
  std::uint64_t sumOfSquares = 0;
  ClippedRun run;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int s = samples[i];
    peak = std::max(peak, std::abs(s));
    sumOfSquares += static_cast<std::uint64_t>(s * s);
    if (isClipped(s)) {
      ++figures.clippedSamples;
      if (run.length == 0) run.first = static_cast<std::int64_t>(i);
      ++run.length;
    } else if (run.length != 0) {
      ++figures.clippedRunCount;
      keepRun(figures.longestClippedRuns, run, runsKept);
      run.length = 0;
    }
  }
  // A run that reaches the last sample has no closing sample, so it is counted and offered here.
  if (run.length != 0) {
    ++figures.clippedRunCount;
    keepRun(figures.longestClippedRuns, run, runsKept);
  }
  figures.peakDbfs = dbfs(peak);
  figures.rmsDbfs = samples.empty() ? dbfs(0)
                                    : dbfs(std::sqrt(static_cast<double>(sumOfSquares) /
                                                     static_cast<double>(samples.size())));
  return figures;
}

}  // namespace vortsg
