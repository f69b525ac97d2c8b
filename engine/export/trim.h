#pragma once
// Trimming of leading and trailing silence. What counts as silence is
// measured without the DC offset, so a sound that ends on a constant offset
// ends where the sound does.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "export/image_samples.h"

namespace vortsg {

struct SampleRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t size() const { return end - begin; }
  bool operator==(const SampleRange&) const = default;
};

// How far beyond the audible part a trimmed export reaches, fading to
// silence, so that a cut through an offset or a faint tail does not click.
inline constexpr double kTrimFadeSeconds = 0.005;

// The smallest sample magnitude that reaches a level in dBFS. A level given
// as a sample's own (20 log10(m / 32768)) counts as reached by that sample,
// though the decimal level is rounded.
std::int32_t thresholdMagnitude(double db);

// From the first sample that reaches the threshold to the last one, both
// kept; empty if none reaches it. A sample reaches it when its magnitude
// does, both as it is and without the offset (kSilenceCutoffHz, twice) rounded to a
// whole sample: an offset alone is silence, and so is the filter's overshoot
// where the sound itself stays below the level.
SampleRange audibleRange(const ImageSamples& samples, double thresholdDb);

// The audible part widened by the fades, within size samples.
SampleRange withFades(SampleRange audible, std::size_t size, int rate);

// What a trimmed export of the image keeps: the audible part and its fades.
SampleRange keptRange(const ImageSamples& samples, double thresholdDb);

// The samples of the audible part widened by the fades, those outside it
// fading linearly to silence away from it.
std::vector<float> cutWithFades(std::span<const float> samples, SampleRange audible, int rate);

}  // namespace vortsg
