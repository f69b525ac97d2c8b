#pragma once
// The thread's floating-point mode. All real arithmetic that must give the
// same bits on every machine runs on Real (the x87 unit's arithmetic); the
// mode sets its precision and rounding control. Exceptions stay masked: code
// that must stop on an error reads the sticky status flags (checkFloatErrors).
#include <cstdint>
#include <string>

#include "program_error.h"
#include "real.h"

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

// Throws FloatError if an operation since the last check raised an error
// flag. Checks sit where at most one fault can be pending, or where a
// division by zero or an overflow is known to come before the invalid
// operation it leads to, so the fault named is the first one that arose.
[[noreturn]] void raiseFloatError(std::uint16_t flags);
inline void checkFloatErrors() {
  const std::uint16_t sw = floatStatus();
  if (sw & kErrorFlags) [[unlikely]]
    raiseFloatError(sw);
}

// Real to signed 32-bit integer under the current mode; a value outside the
// range (judged after rounding) or NaN raises "Invalid floating point operation".
std::int32_t ToInt(Real x);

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
