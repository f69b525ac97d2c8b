#pragma once
// An 80-bit operand sorted into the classes the x87 unit tells apart, with a
// finite value unpacked to a normalised significand.
#include <bit>
#include <cstdint>
#include <optional>

#include "float80/float80.h"

namespace vortsg::float80 {

// In this order: the checks below test ranges of it.
enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

struct Operand {
  Kind kind;
  bool negative;
  // Encoded with a zero exponent field: a denormal or pseudo-denormal, which
  // raises the denormal flag when the unit computes with it.
  bool denormal;
  // For Finite: value = significand × 2^(exponent − 63), bit 63 set.
  std::int32_t exponent;
  std::uint64_t significand;
};

inline Operand unpack(Float80 v) {
  const bool negative = v.negative();
  const int biased = v.biasedExponent();
  const std::uint64_t s = v.significand;
  const bool integerBit = (s & kIntegerBit) != 0;
  if (static_cast<unsigned>(biased - 1) < kFloat80MaxExponent - 1u) [[likely]] {  // 1 to 0x7FFE
    if (!integerBit) return {Kind::Unsupported, negative, false, 0, s};           // unnormal
    return {Kind::Finite, negative, false, biased - kFloat80Bias, s};
  }
  if (biased == kFloat80MaxExponent) {
    if (!integerBit) return {Kind::Unsupported, negative, false, 0, s};
    if ((s << 1) == 0) return {Kind::Infinity, negative, false, 0, s};
    return {(s & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN, negative, false, 0, s};
  }
  if (s == 0) return {Kind::Zero, negative, false, 0, 0};
  // A denormal, or a pseudo-denormal (integer bit set), which counts as if
  // its exponent field were 1: the same formula gives both.
  const int shift = std::countl_zero(s);
  return {Kind::Finite, negative, true, 1 - kFloat80Bias - shift, s << shift};
}

// An operand read from memory by an arithmetic instruction (fadd m64fp,
// fimul m32int, ...), converted exactly: a signalling NaN stays signalling
// and a subnormal is marked denormal, the flags left to the operation.
Operand memoryOperand(float v);
Operand memoryOperand(double v);
Operand memoryOperand(std::int16_t v);
Operand memoryOperand(std::int32_t v);
Operand memoryOperand(std::int64_t v);

// The 80-bit encoding of an operand; a finite one must lie in the 80-bit
// normal range.
Float80 pack(const Operand& x);

inline bool isNaN(const Operand& x) {
  return x.kind == Kind::QuietNaN || x.kind == Kind::SignalingNaN;
}

// The operand checks every two-operand arithmetic instruction makes first: an
// unsupported encoding gives the default NaN, a NaN gives the NaN the unit
// propagates; both with the invalid flag where the unit raises it. Returns
// nothing when both operands are numbers.
std::optional<Float80> nanOrUnsupportedSlow(const Operand& x, const Operand& y,
                                            std::uint16_t& flags);
inline std::optional<Float80> nanOrUnsupported(const Operand& x, const Operand& y,
                                               std::uint16_t& flags) {
  if (x.kind <= Kind::Infinity && y.kind <= Kind::Infinity) [[likely]]
    return std::nullopt;
  return nanOrUnsupportedSlow(x, y, flags);
}

// A NaN operand made quiet.
Float80 quieted(Float80 nan);

Float80 packZero(bool negative);
Float80 packInfinity(bool negative);

}  // namespace vortsg::float80
