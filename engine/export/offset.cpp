/*
 * Removes a DC offset with a one-pole, one-zero high-pass filter, run once over the samples.
 */
#include "export/offset.h"

#include <cmath>
#include <numbers>

namespace vortsg {

std::vector<float> withoutOffset(std::span<const float> samples, int rate, double cutoffHz) {
  // At 5 Hz and 44100 Hz the pole is exp(-2π·5/44100) ≈ 0.99929. The nearer it is to 1, the lower
  // the cut-off.
  const double pole = std::exp(-2.0 * std::numbers::pi * cutoffHz / rate);
  std::vector<float> out(samples.size());
  double previousIn = 0.0;
  double previousOut = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double in = samples[i];
    previousOut = in - previousIn + pole * previousOut;
    previousIn = in;
    out[i] = static_cast<float>(previousOut);
  }
  return out;
}

}  // namespace vortsg
