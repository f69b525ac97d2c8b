/*
 * Maps the two numeric modes to x87 control words and reads the current one back. It gives each
 * fault kind its message and turns pending error flags into a FloatError. ToInt wraps a conversion
 * between a flag clear and a check.
 */
#include "numeric_mode.h"

#include "float80/x87_control.h"

namespace vortsg {
namespace {

constexpr std::uint16_t kRoundingMask = 3 << kRoundingShift;

constexpr std::uint16_t controlWordFor(NumericMode mode) {
  return mode == NumericMode::StartUp ? makeControlWord(Precision::Extended, Rounding::NearestEven)
                                      : makeControlWord(Precision::Single, Rounding::TowardZero);
}

}  // namespace

void setNumericMode(NumericMode mode) { setFloatControlWord(controlWordFor(mode)); }

// Only the rounding field is compared. Toward-zero reads as TruncatingSingle, and any other
// rounding reads as StartUp, whatever the precision.
NumericMode numericMode() {
  return (floatControlWord() & kRoundingMask) ==
                 (controlWordFor(NumericMode::TruncatingSingle) & kRoundingMask)
             ? NumericMode::TruncatingSingle
             : NumericMode::StartUp;
}

const char* floatFaultText(FloatFault fault) {
  switch (fault) {
    case FloatFault::Invalid:
      return "Invalid floating point operation";
    case FloatFault::DivideByZero:
      return "Floating point division by zero";
    case FloatFault::Overflow:
      return "Floating point overflow";
  }
  // Reached only for a value outside the three enumerators.
  return "Invalid floating point operation";
}

FloatError::FloatError(FloatFault fault) : ProgramError(floatFaultText(fault)), fault_(fault) {}

// When several flags are set, zero divide wins, then overflow, then invalid. The flags are cleared
// before the throw so the next check does not raise the same fault again.
void raiseFloatError(std::uint16_t flags) {
  const FloatFault fault = (flags & kFlagZeroDivide) ? FloatFault::DivideByZero
                           : (flags & kFlagOverflow) ? FloatFault::Overflow
                                                     : FloatFault::Invalid;
  clearFloatFlags();
  setNumericMode(NumericMode::StartUp);
  throw FloatError(fault);
}

std::int32_t ToInt(Real x) {
  // Cleared first, so that only this conversion's flags are reported.
  clearFloatFlags();
  const std::int32_t r = toIntUnchecked(x);
  checkFloatErrors();
  return r;
}

}  // namespace vortsg
