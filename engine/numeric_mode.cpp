#include "numeric_mode.h"

#include <fpu_control.h>

namespace vortsg {
namespace {

constexpr fpu_control_t kPrecisionMask = _FPU_EXTENDED;  // both PC bits
constexpr fpu_control_t kRoundingMask = 0x0C00;

fpu_control_t controlWordFor(fpu_control_t cw, NumericMode mode) {
  cw &= ~(kPrecisionMask | kRoundingMask);
  cw |= _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
  if (mode == NumericMode::StartUp)
    cw |= _FPU_EXTENDED | _FPU_RC_NEAREST;
  else
    cw |= _FPU_SINGLE | _FPU_RC_ZERO;
  return cw;
}

}  // namespace

void setNumericMode(NumericMode mode) {
  fpu_control_t cw;
  _FPU_GETCW(cw);
  cw = controlWordFor(cw, mode);
  _FPU_SETCW(cw);
}

NumericMode numericMode() {
  fpu_control_t cw;
  _FPU_GETCW(cw);
  return (cw & kRoundingMask) == _FPU_RC_ZERO ? NumericMode::TruncatingSingle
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
  return "Invalid floating point operation";
}

FloatError::FloatError(FloatFault fault) : ProgramError(floatFaultText(fault)), fault_(fault) {}

void raiseFloatError(std::uint16_t flags) {
  const FloatFault fault = (flags & kFlagZeroDivide) ? FloatFault::DivideByZero
                           : (flags & kFlagOverflow) ? FloatFault::Overflow
                                                     : FloatFault::Invalid;
  clearFloatFlags();
  setNumericMode(NumericMode::StartUp);
  throw FloatError(fault);
}

std::int32_t ToInt(long double x) {
  clearFloatFlags();
  const std::int32_t r = toIntUnchecked(x);
  checkFloatErrors();
  return r;
}

namespace {

// Runs f with a 64-bit significand and rounding toward zero, then restores
// the caller's control word.
template <typename F>
long double withExactTruncation(F f) {
  fpu_control_t saved;
  _FPU_GETCW(saved);
  const fpu_control_t cw =
      (saved & ~(kPrecisionMask | kRoundingMask)) | _FPU_EXTENDED | _FPU_RC_ZERO;
  _FPU_SETCW(cw);
  const long double r = f();
  _FPU_SETCW(saved);
  return r;
}

long double roundToIntegerInCurrentMode(long double x) {
  long double r;
  asm volatile("frndint" : "=t"(r) : "0"(x));
  return r;
}

}  // namespace

long double truncToward0(long double x) {
  return withExactTruncation([x] { return roundToIntegerInCurrentMode(x); });
}

long double fracPart(long double x) {
  return withExactTruncation([x] {
    long double r;
    asm volatile("fsubr %2, %0" : "=t"(r) : "0"(roundToIntegerInCurrentMode(x)), "u"(x));
    return r;
  });
}

}  // namespace vortsg
