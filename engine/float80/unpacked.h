#pragma once
// An 80-bit value held in register-sized fields between operations, so that
// the inline common cases neither take it apart nor put it together again:
// a normal number is one range check on the exponent away.
#include <cstdint>

#include "float80/float80.h"

namespace vortsg::float80 {

struct Unpacked {
  std::uint64_t significand = 0;
  // The biased exponent field; for an unnormal (a field of 1 to 0x7FFE
  // without the integer bit) plus kNotNormal, so that only a normal number
  // has a field of 1 to 0x7FFE here. A zero has 0.
  std::uint32_t exponent = 0;
  std::uint32_t negative = 0;  // 0 or 1
};

inline constexpr std::uint32_t kNotNormal = 0x8000;

[[gnu::always_inline]] inline bool isNormal(Unpacked v) {
  return v.exponent - 1 < kFloat80MaxExponent - 1u;
}

[[gnu::always_inline]] inline bool isZero(Unpacked v) {
  return v.exponent == 0 && v.significand == 0;
}

[[gnu::always_inline]] inline Unpacked unpacked(Float80 v) {
  const std::uint32_t field = v.biasedExponent();
  const bool unnormal = field != 0 && (v.significand >> 63) == 0;
  return {v.significand, field | (unnormal ? kNotNormal : 0),
          static_cast<std::uint32_t>(v.signExponent >> 15)};
}

[[gnu::always_inline]] inline Float80 packed(Unpacked v) {
  return {v.significand, static_cast<std::uint16_t>((v.exponent & 0x7FFF) | v.negative << 15)};
}

}  // namespace vortsg::float80
