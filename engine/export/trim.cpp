/*
 * Finds where a sound rises above and falls back below a dBFS threshold, and cuts it there with
 * short linear fades. A sample counts only if both it and its offset-free copy, filtered twice,
 * reach the threshold. The kept range then widens by a fade length on each side, clipped to the
 * sound.
 */
#include "export/trim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "export/offset.h"

namespace vortsg {
namespace {

// Far above the rounding of a level printed to 15 digits, far below the gap
// between neighbouring magnitudes (1 in 32768).
constexpr double kLevelTolerance = 1e-9;

std::size_t fadeLength(int rate) {
  return static_cast<std::size_t>(std::lround(kTrimFadeSeconds * rate));
}

SampleRange audibleRange(std::span<const float> samples, std::span<const float> offsetFree,
                         double thresholdDb) {
  const double threshold = thresholdMagnitude(thresholdDb);
  const auto reaches = [&](std::size_t i) {
    // Magnitudes are rounded to 16-bit steps, so the test compares whole sample values with the
    // integer threshold.
    return std::round(std::fabs(samples[i]) * kFullScale) >= threshold &&
           std::round(std::fabs(offsetFree[i]) * kFullScale) >= threshold;
  };
  std::size_t begin = 0;
  while (begin < samples.size() && !reaches(begin)) ++begin;
  std::size_t end = samples.size();
  while (end > begin && !reaches(end - 1)) --end;
  return {begin, end};
}

}  // namespace

std::int32_t thresholdMagnitude(double db) {
  const double magnitude = kFullScale * std::pow(10.0, db / 20.0);
  // -6 dBFS gives 32768·0.501 ≈ 16422.9, which rounds up to 16423. The tolerance keeps an exact
  // integer such as 0 dBFS (32768) from becoming 32769.
  return static_cast<std::int32_t>(std::ceil(magnitude * (1.0 - kLevelTolerance)));
}

SampleRange audibleRange(const ImageSamples& samples, double thresholdDb) {
  const std::vector<float> real = samples.real();
  // Twice, so that an offset fading away in a slow ramp counts as silence too.
  const std::vector<float> once = withoutOffset(real, samples.rate(), kSilenceCutoffHz);
  return audibleRange(real, withoutOffset(once, samples.rate(), kSilenceCutoffHz), thresholdDb);
}

SampleRange withFades(SampleRange audible, std::size_t size, int rate) {
  if (audible.size() == 0) return audible;
  const std::size_t fade = fadeLength(rate);
  // The start subtracts at most begin itself, so it never goes below zero.
  return {audible.begin - std::min(audible.begin, fade), std::min(size, audible.end + fade)};
}

SampleRange keptRange(const ImageSamples& samples, double thresholdDb) {
  return withFades(audibleRange(samples, thresholdDb), samples.size(), samples.rate());
}

std::vector<float> cutWithFades(std::span<const float> samples, SampleRange audible, int rate) {
  const SampleRange kept = withFades(audible, samples.size(), rate);
  const double steps = static_cast<double>(fadeLength(rate)) + 1.0;
  const auto weight = [&](std::size_t distance) {
    // With steps = fade + 1, distances 1 to fade give weights from 1 - 1/steps down to 1/steps. A
    // faded sample is never left at full level or zeroed.
    return static_cast<float>(1.0 - static_cast<double>(distance) / steps);
  };
  std::vector<float> out(samples.begin() + static_cast<std::ptrdiff_t>(kept.begin),
                         samples.begin() + static_cast<std::ptrdiff_t>(kept.end));
  for (std::size_t i = kept.begin; i < audible.begin; ++i)
    out[i - kept.begin] *= weight(audible.begin - i);
  for (std::size_t i = audible.end; i < kept.end; ++i)
    out[i - kept.begin] *= weight(i + 1 - audible.end);
  return out;
}

}  // namespace vortsg
