#pragma once
// The process-wide floating-point mode. All real arithmetic that must give the
// same bits on every machine runs on the x87 unit in long double; the mode sets
// its precision and rounding control. Exceptions stay masked: code that must
// stop on an error reads the sticky status flags (checkFloatErrors).
#include <cstdint>
#include <string>

#include "program_error.h"

namespace vortsg {

enum class NumericMode {
  StartUp,          // 64-bit significand, round to nearest (ties to even)
  TruncatingSingle  // 24-bit significand, round toward zero
};

void setNumericMode(NumericMode mode);
NumericMode numericMode();

enum class FloatFault { Invalid, DivideByZero, Overflow };

// A floating-point error. Raising one restores the start-up mode, as the
// handling of such an error does.
class FloatError : public ProgramError {
 public:
  explicit FloatError(FloatFault fault);
  FloatFault fault() const { return fault_; }

 private:
  FloatFault fault_;
};

const char* floatFaultText(FloatFault fault);

// x87 status-word exception bits.
inline constexpr std::uint16_t kFlagInvalid = 0x01;
inline constexpr std::uint16_t kFlagZeroDivide = 0x04;
inline constexpr std::uint16_t kFlagOverflow = 0x08;
inline constexpr std::uint16_t kErrorFlags = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

inline std::uint16_t x87Status() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=am"(sw) : : "memory");
  return sw;
}

inline void clearFloatFlags() { asm volatile("fnclex" : : : "memory"); }

// Throws FloatError if an operation since the last check raised an error
// flag. Checks sit where at most one fault can be pending, or where a
// division by zero or an overflow is known to come before the invalid
// operation it leads to, so the fault named is the first one that arose.
[[noreturn]] void raiseFloatError(std::uint16_t flags);
inline void checkFloatErrors() {
  const std::uint16_t sw = x87Status();
  if (sw & kErrorFlags) [[unlikely]]
    raiseFloatError(sw);
}

// Pins a value to an x87 register: the compiler may not then fold a widening
// and a narrowing store into one SSE conversion, which would ignore the mode.
inline long double onX87(long double x) {
  asm("" : "+t"(x));
  return x;
}

// Real to signed 32-bit integer, rounded as the current mode says, without a
// check: an out-of-range value sets the invalid flag and yields INT32_MIN.
inline std::int32_t toIntUnchecked(long double x) {
  std::int32_t r;
  asm("fistpl %0" : "=m"(r) : "t"(x) : "st");
  return r;
}

// toIntUnchecked through a memory slot of the caller's. A loop that converts
// several values per sample gives each its own slot, so that a load of an
// early value never waits behind an older store to the same slot of a value
// that comes late (one that waits on the filter).
inline std::int32_t toIntThrough(std::int32_t& slot, long double x) {
  asm("fistpl %0" : "=m"(slot) : "t"(x) : "st");
  return slot;
}

// real(v) loaded from a memory slot of the caller's, for the same reason.
inline long double realThrough(std::int32_t& slot, std::int32_t v) {
  slot = v;
  long double r;
  asm("fildl %1" : "=t"(r) : "m"(slot));
  return r;
}

// Rounds to an integer as the current mode says, staying in the register.
// For a value in the integer range this is the value toIntUnchecked gives.
inline long double roundToInteger(long double x) {
  asm("frndint" : "+t"(x));
  return x;
}

// A double that feeds back from sample to sample: x is stored into `to`,
// rounded as the current mode says, and returned unrounded; the double is
// loaded back by the x87 unit from memory, without a detour through an SSE
// register.
inline long double storeDouble(double& to, long double x) {
  asm("fstl %0" : "=m"(to), "+t"(x));
  return x;
}
inline long double loadDouble(const double& from) {
  long double r;
  asm("fldl %1" : "=t"(r) : "m"(from));
  return r;
}

// x plus or times a loop-invariant double or float that the instruction
// reads from memory itself: the compiler can then neither hold the operand
// in one of the eight x87 registers nor spill it as an 80-bit value. The
// result is the plain operator's.
template <typename Real>
long double plusFromMemory(long double x, const Real& m) {
  static_assert(sizeof(Real) == 8 || sizeof(Real) == 4);
  if constexpr (sizeof(Real) == 8)
    asm("faddl %1" : "+t"(x) : "m"(m));
  else
    asm("fadds %1" : "+t"(x) : "m"(m));
  return x;
}
template <typename Real>
long double timesFromMemory(long double x, const Real& m) {
  static_assert(sizeof(Real) == 8 || sizeof(Real) == 4);
  if constexpr (sizeof(Real) == 8)
    asm("fmull %1" : "+t"(x) : "m"(m));
  else
    asm("fmuls %1" : "+t"(x) : "m"(m));
  return x;
}

inline std::int64_t toInt64Unchecked(long double x) {
  std::int64_t r;
  asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
  return r;
}

// Real to signed 32-bit integer under the current mode; a value outside the
// range (judged after rounding) or NaN raises "Invalid floating point operation".
std::int32_t ToInt(long double x);

// Trunc and Frac: toward zero, with full precision, whatever the mode.
long double truncToward0(long double x);
long double fracPart(long double x);

// Sets a mode for the lifetime of the object and puts the previous one back.
class ScopedNumericMode {
 public:
  explicit ScopedNumericMode(NumericMode mode) : saved_(numericMode()) { setNumericMode(mode); }
  ~ScopedNumericMode() { setNumericMode(saved_); }
  ScopedNumericMode(const ScopedNumericMode&) = delete;
  ScopedNumericMode& operator=(const ScopedNumericMode&) = delete;

 private:
  NumericMode saved_;
};

}  // namespace vortsg
