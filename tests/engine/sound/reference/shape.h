#pragma once
#include <cstdint>

namespace vortsg::reference {

// x * ((x^2 * x^4) * 32767), multiplied in this order on the x87 unit.
inline long double seventhPowerSpike(long double x) {
  const long double x2 = x * x;
  const long double x4 = x2 * x2;
  return x * ((x2 * x4) * 32767.0L);
}

// The two-sided spike of a signed 16-bit phase: rising from -32774 at -32768
// through 0, jumping to 32760 at 1 and falling back to 0 at 32767.
inline long double Shape(std::int16_t p) {
  const long double x = p <= 0 ? static_cast<long double>(p) / 32767.0L
                               : static_cast<long double>(32767 - p) / 32767.0L;
  return seventhPowerSpike(x);
}

}  // namespace vortsg::reference
