#pragma once
// The resonant low-pass filter, one sample after the other (FilterStep):
//   p = cutoffDecay * cutoffFall, stored back into cutoffDecay as a double;
//   g = p + cutoffBase (p unrounded);  s = x + prevOut;
//   v = (filterVel - g * s) * (1 - resonance), stored into filterVel;
//   out = ToInt(v + prevOut) (v unrounded), which becomes prevOut.
// Everything that feeds back from sample to sample stays where the x87 unit
// reaches it fastest: the previous output in a register as a real (rounded
// there instead of converted to an integer and loaded back), the two
// doubles in the filter state in memory (never passing through SSE
// registers); 1 - resonance is worked out once, when the loop starts. In
// software, where whole numbers add quicker as integers, x + prevOut adds the
// integer the output was stored as, and v + prevOut goes to the integer at
// once; the two doubles are also kept as they load back (FedBackDouble).
#include <cstdint>

#include "numeric_mode.h"
#include "sound/primitives.h"

namespace vortsg {

class FilterLoop {
 public:
  // Works on f in place.
  explicit FilterLoop(FilterState& f)
      : f_(f),
        decay_(f.cutoffDecay),
        vel_(f.filterVel),
        prev_(real(f.prevOut)),
        damping_(Real(1.0) - f.resonance) {}

  // One sample. Faults stay in the x87 flags; an output out of the integer
  // range gives INT32_MIN and the invalid flag, as ToInt does.
  [[gnu::always_inline]] std::int32_t step(std::int32_t x) {
    const Real p = decay_.store(timesFromMemory(decay_.load(), f_.cutoffFall));
    const Real g = plusFromMemory(p, f_.cutoffBase);
    // The previous output is a whole number in the integer range wherever
    // the step goes on (out of the range it faults, and the step stops), so
    // in software it is added as the integer it was stored as.
    const Real s = kRealsInSoftware ? sumOfIntegers(x, f_.prevOut) : real(x) + prev_;
    const Real v = vel_.store((vel_.load() - g * s) * damping_);
    // frndint then fistp gives the integer fistp alone gives, with the same
    // error and precision flags: software converts the sum at once.
    if constexpr (kRealsInSoftware)
      f_.prevOut = toIntOfSum(v, f_.prevOut);
    else
      prev_ = roundToIntegerThrough(f_.prevOut, v + prev_);
    return f_.prevOut;
  }

 private:
  FilterState& f_;
  FedBackDouble decay_;
  FedBackDouble vel_;
  Real prev_;
  const Real damping_;
};

}  // namespace vortsg
