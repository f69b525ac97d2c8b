#pragma once
// A real of a table as two doubles whose sum is exactly that real: the
// sample loop then loads two doubles, which is far quicker than one 80-bit
// load. The sum is exact in the numeric mode the real was computed in (a
// truncating-mode real has 24 bits and lo is 0), so a table of split reals
// belongs to one mode.
#include "numeric_mode.h"

namespace vortsg {

struct SplitReal {
  double hi = 0.0;
  double lo = 0.0;

  static SplitReal of(Real x) {
    const auto hi = static_cast<double>(x);
    return {hi, static_cast<double>(x - hi)};
  }
  [[gnu::always_inline]] Real value() const { return real(hi) + lo; }
};

}  // namespace vortsg
