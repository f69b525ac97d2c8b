/*
 * Finds the loudest magnitude and scales every sample so that it lands at a chosen dBFS level.
 */
#include "export/normalize.h"

#include <cmath>

namespace vortsg {

float peakOf(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::fmax(peak, std::fabs(s));
  return peak;
}

void normalizePeak(std::span<float> samples, double targetDb) {
  const float peak = peakOf(samples);
  if (peak == 0.0f) return;
  // At -6 dB the target is 10^(-0.3) ≈ 0.501, so a peak of 0.25 gets a gain of about 2.0.
  const auto gain = static_cast<float>(std::pow(10.0, targetDb / 20.0) / peak);
  for (float& s : samples) s *= gain;
}

}  // namespace vortsg
