#pragma once
// The figures of an image that a person judges a sound by: length, peak,
// clipping and loudness.
#include <cstdint>
#include <span>
#include <vector>

namespace vortsg {

// A run of consecutive samples at full scale (-32768 or +32767).
struct ClippedRun {
  std::int64_t first = 0;
  std::int64_t length = 0;
  bool operator==(const ClippedRun&) const = default;
};

struct WaveFigures {
  std::int64_t samples = 0;
  double seconds = 0;
  // Relative to 32768; minus infinity for silence or no samples.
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

inline bool isClipped(std::int16_t sample) { return sample == INT16_MIN || sample == INT16_MAX; }

}  // namespace vortsg
