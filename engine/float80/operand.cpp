/*
 * Builds 80-bit encodings from operands and picks the result a two-operand instruction gives when
 * an operand is not a number. pack, packZero and packInfinity encode results, and quieted sets the
 * quiet bit on a NaN. nanOrUnsupportedSlow checks for an unsupported encoding before any NaN. For
 * two NaNs it lets chooseNaN select the one kept, then quiets it.
 */
#include "float80/operand.h"

#include "float80/x87_control.h"

namespace vortsg::float80 {

Float80 pack(const Operand& x) {
  const std::uint16_t sign = x.negative ? 0x8000 : 0;
  switch (x.kind) {
    case Kind::Zero:
      return {0, sign};
    case Kind::Finite:
      // No range check is made: a finite operand must already be normal in 80 bits.
      return {x.significand, static_cast<std::uint16_t>((x.exponent + kFloat80Bias) | sign)};
    default:
      // Every other kind keeps its significand under the all-ones exponent field.
      return {x.significand, static_cast<std::uint16_t>(kFloat80MaxExponent | sign)};
  }
}

// A quiet NaN comes back unchanged.
Float80 quieted(Float80 nan) { return {nan.significand | kQuietBit, nan.signExponent}; }

Float80 packZero(bool negative) { return {0, static_cast<std::uint16_t>(negative ? 0x8000 : 0)}; }

Float80 packInfinity(bool negative) {
  return {kIntegerBit, static_cast<std::uint16_t>(kFloat80MaxExponent | (negative ? 0x8000 : 0))};
}

namespace {

// Of two NaNs the unit keeps a quiet one over a signalling one, else the one
// with the larger significand, and on a tie the positive one.
const Operand& chooseNaN(const Operand& x, const Operand& y) {
  // With one NaN it is returned; x is also returned when neither is a NaN.
  if (!isNaN(y)) return x;
  if (!isNaN(x)) return y;
  if (x.kind != y.kind) return x.kind == Kind::QuietNaN ? x : y;
  if (x.significand != y.significand) return x.significand > y.significand ? x : y;
  // On a full tie, a negative x yields y.
  return x.negative ? y : x;
}

}  // namespace

std::optional<Float80> nanOrUnsupportedSlow(const Operand& x, const Operand& y,
                                            std::uint16_t& flags) {
  // Unsupported is tested before NaN, so an unsupported encoding beside a NaN gives the default
  // NaN.
  if (x.kind == Kind::Unsupported || y.kind == Kind::Unsupported) {
    flags |= x87flag::kInvalid;
    return kRealIndefinite;
  }
  if (!isNaN(x) && !isNaN(y)) return std::nullopt;
  // Invalid is raised if either operand signals, even when the other, quiet NaN is the one kept.
  if (x.kind == Kind::SignalingNaN || y.kind == Kind::SignalingNaN) flags |= x87flag::kInvalid;
  return quieted(pack(chooseNaN(x, y)));
}

}  // namespace vortsg::float80
