#pragma once
// How a table keeps a real for the sample loops to read. The x87 unit loads
// two doubles far quicker than one 80-bit value, so there a table keeps a
// SplitReal: two doubles whose sum is exactly the real. The sum is exact in
// the numeric mode the real was computed in (a truncating-mode real has 24
// bits and lo is 0), so a table of split reals belongs to one mode. The
// software arithmetic reads a held real for nothing and would spend a sum on
// the two parts, so there a table keeps that sum once made.
#include <type_traits>

#include "numeric_mode.h"

namespace vortsg {

struct SplitReal {
  double hi = 0.0;
  double lo = 0.0;

  static SplitReal of(Real x) {
    const auto hi = static_cast<double>(x);
    return {hi, static_cast<double>(x - hi)};
  }
  SplitReal negated() const { return {-hi, -lo}; }
  [[gnu::always_inline]] Real value() const { return real(hi) + lo; }
};

class HeldReal {
 public:
  HeldReal() = default;
  HeldReal(SplitReal split) : value_(split.value()) {}
  [[gnu::always_inline]] const Real& value() const { return value_; }

 private:
  Real value_{};
};

using TableReal = std::conditional_t<kRealsInSoftware, HeldReal, SplitReal>;

}  // namespace vortsg
