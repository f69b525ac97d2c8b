#pragma once
// An 80-bit extended-precision value laid out as the x87 unit stores it: a
// 64-bit significand with an explicit integer bit, then the sign and a 15-bit
// exponent biased by 16383.
#include <cstdint>

namespace vortsg {

struct Float80 {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;

  bool negative() const { return (signExponent & 0x8000) != 0; }
  std::uint16_t biasedExponent() const { return signExponent & 0x7FFF; }

  friend bool operator==(const Float80&, const Float80&) = default;
};

inline constexpr int kFloat80Bias = 16383;
inline constexpr std::uint16_t kFloat80MaxExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// The unit's default NaN ("real indefinite"), the result of an invalid operation.
inline constexpr Float80 kRealIndefinite{kIntegerBit | kQuietBit, 0xFFFF};

}  // namespace vortsg
