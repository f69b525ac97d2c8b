// Integers, floats and doubles read from memory, converted exactly.
#include <bit>

#include "float80/bit_cast.h"
#include "float80/ieee_layout.h"
#include "float80/operand.h"

namespace vortsg::float80 {

namespace {

Operand fromIeee(std::uint64_t bits, IeeeLayout layout) {
  const bool negative = (bits >> layout.signShift()) & 1;
  const auto biased = static_cast<int>((bits >> layout.fieldBits) & layout.exponentAllOnes());
  const std::uint64_t field = bits & layout.fieldMask();
  // The stored field goes just below an explicit integer bit. A double's 52 bits shift up by 11.
  const std::uint64_t significand = kIntegerBit | field << (63 - layout.fieldBits);
  if (biased == layout.exponentAllOnes()) {
    if (field == 0) return {Kind::Infinity, negative, false, 0, significand};
    return {(significand & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN, negative, false, 0,
            significand};
  }
  // A zero exponent field with a nonzero field is subnormal: field × 2^(1 − bias − fieldBits),
  // normalised so its top bit lands at 63. The smallest double subnormal, field 1, gets shift 63
  // and exponent 1 − 1023 − 52 + 63 − 63 = −1074.
  if (biased == 0) {
    if (field == 0) return {Kind::Zero, negative, false, 0, 0};
    const int shift = std::countl_zero(field);
    return {Kind::Finite, negative, true, 1 - layout.bias() - layout.fieldBits + 63 - shift,
            field << shift};
  }
  return {Kind::Finite, negative, false, biased - layout.bias(), significand};
}

}  // namespace

Operand memoryOperand(float v) { return fromIeee(bitCast<std::uint32_t>(v), kSingleLayout); }

Operand memoryOperand(double v) { return fromIeee(bitCast<std::uint64_t>(v), kDoubleLayout); }

// Narrow integers widen to int64 and share its conversion.
Operand memoryOperand(std::int16_t v) { return memoryOperand(std::int64_t{v}); }

Operand memoryOperand(std::int32_t v) { return memoryOperand(std::int64_t{v}); }

Operand memoryOperand(std::int64_t v) {
  // Integer zero is always positive zero.
  if (v == 0) return {Kind::Zero, false, false, 0, 0};
  const bool negative = v < 0;
  // The magnitude of the most negative value still fits unsigned.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : v;
  const int shift = std::countl_zero(magnitude);
  // For −5 the magnitude is 5, shift is 61, the significand is 0xA000000000000000 and the exponent
  // is 2.
  return {Kind::Finite, negative, false, 63 - shift, magnitude << shift};
}

}  // namespace vortsg::float80
