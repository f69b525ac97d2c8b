#pragma once
// An 80-bit operand sorted into the classes the x87 unit tells apart, with a
// finite value unpacked to a normalised significand.
#include <cstdint>
#include <optional>

#include "float80/float80.h"

namespace vortsg::float80 {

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

Operand unpack(Float80 v);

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
std::optional<Float80> nanOrUnsupported(const Operand& x, const Operand& y, std::uint16_t& flags);

// A NaN operand made quiet.
Float80 quieted(Float80 nan);

Float80 packZero(bool negative);
Float80 packInfinity(bool negative);

}  // namespace vortsg::float80
