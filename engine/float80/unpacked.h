#pragma once
// An 80-bit value held in register-sized fields between operations, so that
// the inline common cases neither take it apart nor put it together again:
// a normal number is one range check on the exponent away.
#include <cstdint>

#include "float80/float80.h"

namespace vortsg::float80 {

inline constexpr std::uint32_t kSignBit = std::uint32_t{1} << 31;
inline constexpr std::uint32_t kNotNormal = 0x8000;

struct Unpacked {
  std::uint64_t significand = 0;
  // The sign in the top bit, the biased exponent field below it; for an
  // unnormal (a field of 1 to 0x7FFE without the integer bit) plus
  // kNotNormal, so that only a normal number has a field of 1 to 0x7FFE
  // here. A zero has 0. One word with the sign: two 32-bit fields would
  // share a register, taken apart and put together at every operation.
  std::uint32_t signExponent = 0;

  std::uint32_t exponent() const { return signExponent & ~kSignBit; }
  std::uint32_t sign() const { return signExponent & kSignBit; }
  bool negative() const { return (signExponent >> 31) != 0; }
};

[[gnu::always_inline]] inline bool isNormal(Unpacked v) {
  // The field doubled, without the sign, less 2: below 2 × 0x7FFE.
  return (v.signExponent << 1) - 2 < 2u * (kFloat80MaxExponent - 1u);
}

[[gnu::always_inline]] inline bool isZero(Unpacked v) {
  return (v.signExponent << 1) == 0 && v.significand == 0;
}

[[gnu::always_inline]] inline Unpacked unpacked(Float80 v) {
  const std::uint32_t field = v.biasedExponent();
  const bool unnormal = field != 0 && (v.significand >> 63) == 0;
  return {v.significand, field | (unnormal ? kNotNormal : 0) |
                             static_cast<std::uint32_t>(v.signExponent >> 15) << 31};
}

[[gnu::always_inline]] inline Float80 packed(Unpacked v) {
  return {v.significand,
          static_cast<std::uint16_t>((v.signExponent & 0x7FFF) | (v.signExponent >> 16 & 0x8000))};
}

}  // namespace vortsg::float80
