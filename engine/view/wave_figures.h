#pragma once
// The figures of an image that a person judges a sound by: length, peak,
// clipping and loudness.
#include <cstdint>
#include <span>
#include <vector>

#include "sound/image_format.h"

namespace vortsg {

// A run of consecutive clipped samples (isClipped).
struct ClippedRun {
  std::int64_t first = 0;
  std::int64_t length = 0;
  bool operator==(const ClippedRun&) const = default;
};

struct WaveFigures {
  std::int64_t samples = 0;
  double seconds = 0;
  // In dBFS (relative to kFullScale); minus infinity for silence or no samples.
  double peakDbfs = 0;
  double rmsDbfs = 0;
  std::int64_t clippedSamples = 0;
  std::int64_t clippedRunCount = 0;
  // The longest runs, longest first (earlier first among equals).
  std::vector<ClippedRun> longestClippedRuns;
};

inline constexpr std::size_t kClippedRunsKept = 8;

WaveFigures measureWave(std::span<const std::int16_t> samples,
                        std::size_t runsKept = kClippedRunsKept);

}  // namespace vortsg
