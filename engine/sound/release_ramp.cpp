/*
 * Precomputes the release factors only for positive releases, for samples past hold up to hold +
 * release, kept inside one step.
 */
#include "sound/release_ramp.h"

#include <algorithm>

namespace vortsg {

void ReleaseRamp::prepare(std::int16_t hold, std::int16_t release) {
  worked_ = release > 0;
  if (!worked_) return;
  const int end = static_cast<std::uint16_t>(hold + release);
  for (int j = std::max(hold + 1, 0); j <= std::min(end, kStepSamples - 1); ++j)
    factors_[j] = SplitReal::of(factor(j, hold, release));
}

}  // namespace vortsg
