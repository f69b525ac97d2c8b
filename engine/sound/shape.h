#pragma once
#include <cstdint>

#include "real.h"

namespace vortsg {

// x * ((x^2 * x^4) * 32767), multiplied in this order on the x87 unit.
inline Real seventhPowerSpike(Real x) {
  const Real x2 = x * x;
  const Real x4 = x2 * x2;
  return x * ((x2 * x4) * Real(32767.0));
}

// The two-sided spike of a signed 16-bit phase: rising from -32774 at -32768
// through 0, jumping to 32760 at 1 and falling back to 0 at 32767.
inline Real Shape(std::int16_t p) {
  const Real x =
      p <= 0 ? static_cast<Real>(p) / Real(32767.0) : static_cast<Real>(32767 - p) / Real(32767.0);
  return seventhPowerSpike(x);
}

}  // namespace vortsg
