#pragma once
// Trimming of leading and trailing silence.
#include <cstddef>
#include <cstdint>

#include "export/image_samples.h"

namespace vortsg {

struct SampleRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t size() const { return end - begin; }
  bool operator==(const SampleRange&) const = default;
};

// The smallest sample magnitude that reaches a level in dBFS. A level given
// as a sample's own (20 log10(m / 32768)) counts as reached by that sample,
// though the decimal level is rounded.
std::int32_t thresholdMagnitude(double db);

// From the first sample whose magnitude reaches the threshold to the last
// one, both kept; empty if none reaches it.
SampleRange audibleRange(const ImageSamples& samples, double thresholdDb);

}  // namespace vortsg
