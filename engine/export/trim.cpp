#include "export/trim.h"

#include <cmath>
#include <cstdlib>

namespace vortsg {
namespace {

// Far above the rounding of a level printed to 15 digits, far below the gap
// between neighbouring magnitudes (1 in 32768).
constexpr double kLevelTolerance = 1e-9;

}  // namespace

std::int32_t thresholdMagnitude(double db) {
  const double magnitude = kFullScale * std::pow(10.0, db / 20.0);
  return static_cast<std::int32_t>(std::ceil(magnitude * (1.0 - kLevelTolerance)));
}

SampleRange audibleRange(const ImageSamples& samples, double thresholdDb) {
  const std::int32_t threshold = thresholdMagnitude(thresholdDb);
  std::size_t begin = 0;
  while (begin < samples.size() && std::abs(samples[begin]) < threshold) ++begin;
  std::size_t end = samples.size();
  while (end > begin && std::abs(samples[end - 1]) < threshold) --end;
  return {begin, end};
}

}  // namespace vortsg
