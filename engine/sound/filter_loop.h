#pragma once
// FilterStep as the sample loop runs it: the same operations in the same
// order, with the values that feed back from sample to sample kept where the
// x87 unit reaches them fastest. The previous output stays in a register as
// a real (rounded there instead of converted to an integer and loaded back),
// the two doubles stay in the filter state in memory (never passing through
// SSE registers), and 1 - resonance is worked out once per step.
#include <cstdint>

#include "numeric_mode.h"
#include "sound/primitives.h"

namespace vortsg {

class FilterLoop {
 public:
  // Works on f in place.
  explicit FilterLoop(FilterState& f)
      : f_(f), prev_(real(f.prevOut)), damping_(1.0L - f.resonance) {}

  // One FilterStep. Faults stay in the x87 flags; an output out of the
  // integer range gives INT32_MIN, as FilterStep does.
  [[gnu::always_inline]] std::int32_t step(std::int32_t x) {
    const long double p =
        storeDouble(f_.cutoffDecay, timesFromMemory(loadDouble(f_.cutoffDecay), f_.cutoffFall));
    const long double g = plusFromMemory(p, f_.cutoffBase);
    const long double s = real(x) + prev_;
    const long double v = storeDouble(f_.filterVel, (loadDouble(f_.filterVel) - g * s) * damping_);
    prev_ = roundToInteger(v + prev_);
    return toIntThrough(f_.prevOut, prev_);
  }

 private:
  FilterState& f_;
  long double prev_;
  const long double damping_;
};

}  // namespace vortsg
