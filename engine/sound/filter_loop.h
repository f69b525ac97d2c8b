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
// once; the two doubles are also kept as they load back (FedBackDouble), and
// a step whose every operation is a common case runs as one sequence of
// them (commonStep).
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
#if VORTSG_SOFTWARE_FLOAT
    if (const auto out = commonStep(x)) [[likely]]
      return *out;
#endif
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
#if VORTSG_SOFTWARE_FLOAT
  // The step in software where each of its operations is a common case: the
  // result of one goes to the next unchecked, and nothing is stored unless
  // all of them apply. Otherwise nothing, and the step runs operation by
  // operation from the same state (raising again any precision flag the
  // attempt raised).
  [[gnu::always_inline]] float80::fast::Maybe<std::int32_t> commonStep(std::int32_t x) {
    namespace fast = float80::fast;
    using Out = fast::Maybe<std::int32_t>;
    const auto steps = [&](Precision precision, Rounding rounding, fast::InexactFlag & inexact)
                           __attribute__((always_inline))
                               ->Out {
      const auto decay = decay_.kept();
      const auto velocity = vel_.kept();
      const auto fall = fast::fromNormal(f_.cutoffFall);
      const auto base = fast::fromNormal(f_.cutoffBase);
      if (!decay || !velocity || !fall || !base) return {};
      const auto p = fast::product(*decay, *fall, precision, rounding, inexact);
      if (!p) return {};
      const auto decayStored = fast::roundedToDouble(*p, rounding, inexact);
      if (!decayStored) return {};
      const auto g = fast::sum(*p, *base, false, precision, rounding, inexact);
      if (!g) return {};
      const auto s = fast::wholeRounded(std::int64_t{x} + f_.prevOut, precision, rounding, inexact);
      const auto gs = fast::product(*g, s, precision, rounding, inexact);
      if (!gs) return {};
      const auto difference = fast::sum(*velocity, *gs, true, precision, rounding, inexact);
      if (!difference) return {};
      const auto v = fast::product(*difference, damping_.value(), precision, rounding, inexact);
      if (!v) return {};
      const auto velocityStored = fast::roundedToDouble(*v, rounding, inexact);
      if (!velocityStored) return {};
      const auto out = fast::wholeOfSum(*v, f_.prevOut, precision, rounding, inexact);
      if (!out) return {};
      decay_.storeRounded(*decayStored);
      vel_.storeRounded(*velocityStored);
      f_.prevOut = *out;
      return *out;
    };
    return softUnit().commonCases(steps);
  }
#endif

  FilterState& f_;
  FedBackDouble decay_;
  FedBackDouble vel_;
  Real prev_;
  const Real damping_;
};

}  // namespace vortsg
