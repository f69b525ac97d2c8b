#pragma once
// The filter step and the echo as the renderers ran them before the sample
// loop was reworked for speed; the rest of the primitives are the engine's.
#include <cstdint>
#include <span>

#include "numeric_mode.h"
#include "sound/primitives.h"

namespace vortsg::reference {

struct FilterState {
  std::int32_t prevOut = 0;
  double filterVel = 0.0;
  double cutoffDecay = 0.0;
  double cutoffBase = 0.0;
  double cutoffFall = 0.0;
  double resonance = 0.0;
};

inline std::int32_t FilterStep(FilterState& f, std::int32_t x) {
  const Real p = real(f.cutoffDecay) * f.cutoffFall;
  f.cutoffDecay = static_cast<double>(p);
  const Real g = p + f.cutoffBase;
  const Real s = real(x) + real(f.prevOut);
  const Real v = (f.filterVel - g * s) * (Real(1.0) - f.resonance);
  f.filterVel = static_cast<double>(v);
  const std::int32_t out = toIntUnchecked(v + real(f.prevOut));
  f.prevOut = out;
  return out;
}

inline void EchoPass(std::span<std::int16_t> passArea, Real factor) {
  clearFloatFlags();
  for (int k = 0; k < kPassSamples; ++k) {
    const int src = k < 10590 ? k + 45877 : k - 10587;
    const std::int32_t e = toIntUnchecked(real(passArea[src]) * factor);
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(passArea[k]) +
                                               static_cast<std::uint32_t>(e));
    passArea[k] = static_cast<std::int16_t>(ClampSample(sum));
  }
  checkFloatErrors();
}

}  // namespace vortsg::reference
