#pragma once
// Peak normalisation. Samples are real, full scale 1.
#include <span>

namespace vortsg {

float peakOf(std::span<const float> samples);

// Scales the samples so that the largest magnitude sits at targetDb dBFS;
// silence stays silence.
void normalizePeak(std::span<float> samples, double targetDb);

}  // namespace vortsg
