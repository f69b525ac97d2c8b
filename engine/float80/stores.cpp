// fst to float and double.
#include "float80/bit_cast.h"
#include "float80/ieee_layout.h"
#include "float80/soft_x87.h"

namespace vortsg {

using namespace float80;

namespace {

// Unpacks v and returns the target format's bit pattern in the low bits of the word. NaNs,
// infinities and zeros are built directly, and only a finite value goes through roundToFormat,
// which adds its own flags.
template <IeeeLayout layout>
std::uint64_t storeIeee(Float80 v, Rounding rounding, std::uint16_t& flags) {
  const Operand x = unpack(v);
  const std::uint64_t sign = std::uint64_t{x.negative} << layout.signShift();
  const std::uint64_t allOnesExponent = std::uint64_t(layout.exponentAllOnes()) << layout.fieldBits;
  const std::uint64_t quiet = std::uint64_t{1} << (layout.fieldBits - 1);
  switch (x.kind) {
    case Kind::Unsupported:
      flags |= x87flag::kInvalid;
      // An unsupported encoding is stored as a negative quiet NaN: sign bit, all-ones exponent and
      // the top field bit.
      return std::uint64_t{1} << layout.signShift() | allOnesExponent | quiet;
    case Kind::SignalingNaN:
      flags |= x87flag::kInvalid;
      [[fallthrough]];
    // A signaling NaN falls through to here after raising invalid, and it leaves quiet because the
    // quiet bit is always ORed in. The shift drops the explicit integer bit at bit 63 and keeps
    // the next fieldBits bits. For double (52), the shift is 11, keeping bits 62 to 11.
    case Kind::QuietNaN:
      // The top of the significand carries over.
      return sign | allOnesExponent | quiet |
             ((x.significand >> (63 - layout.fieldBits)) & layout.fieldMask());
    case Kind::Infinity:
      return sign | allOnesExponent;
    case Kind::Zero:
      return sign;
    case Kind::Finite:
      break;
  }
  const Rounded r = roundToFormat(widen(x), layout.format(), rounding, flags);
  // A rounded significand that reaches bit fieldBits is normal. Otherwise the result is subnormal
  // and takes a zero exponent field. The mask below drops that leading bit, which the exponent
  // field implies.
  const bool normal = (r.significand >> layout.fieldBits) != 0;
  const std::uint64_t biased = normal ? r.exponent + layout.bias() : 0;
  return sign | biased << layout.fieldBits | (r.significand & layout.fieldMask());
}

}  // namespace

float SoftX87::toFloat(Float80 v) {
  return bitCast<float>(static_cast<std::uint32_t>(storeIeee<kSingleLayout>(v, rounding_, flags_)));
}

double SoftX87::toDoubleInFull(Unpacked v) {
  // packed keeps only 0x7FFF of the field, so an unnormal's kNotNormal mark is gone before
  // storing.
  return bitCast<double>(storeIeee<kDoubleLayout>(packed(v), rounding_, flags_));
}

}  // namespace vortsg
