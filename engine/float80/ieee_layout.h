#pragma once
// The float and double encodings the unit loads and stores.
#include <cstdint>

#include "float80/rounding.h"

namespace vortsg::float80 {

struct IeeeLayout {
  int fieldBits;  // stored significand bits; the leading one is implicit
  int exponentBits;

  std::uint64_t fieldMask() const { return (std::uint64_t{1} << fieldBits) - 1; }
  int exponentAllOnes() const { return (1 << exponentBits) - 1; }
  int bias() const { return exponentAllOnes() >> 1; }
  int signShift() const { return fieldBits + exponentBits; }
  Format format() const { return {fieldBits + 1, 1 - bias(), bias()}; }
};

inline constexpr IeeeLayout kSingleLayout{23, 8};
inline constexpr IeeeLayout kDoubleLayout{52, 11};

}  // namespace vortsg::float80
