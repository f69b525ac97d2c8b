#pragma once
// Sample-rate conversion of a mono sound at very high quality (linear phase,
// 28-bit precision).
#include <span>
#include <vector>

namespace vortsg {

// Throws ExportError if the resampler fails.
std::vector<float> resample(std::span<const float> samples, int fromRate, int toRate);

}  // namespace vortsg
