#pragma once
// Real in software: SoftX87 arithmetic, with the control and the sticky
// flags of the unit kept per thread, as each thread has its own x87 unit
// (see real.h for the list of operations).
#include <concepts>
#include <cstdint>

#include "float80/float80.h"
#include "float80/soft_x87.h"
#include "float80/x87_control.h"

namespace vortsg {

namespace softdetail {
inline constinit thread_local SoftX87 unit;
}  // namespace softdetail

inline SoftX87& softUnit() { return softdetail::unit; }

class Real {
 public:
  Real() = default;
  // Loads (fild, fld m32fp/m64fp) are exact; a signalling NaN arrives quiet.
  [[gnu::always_inline]] Real(std::int16_t v) : bits_(softUnit().fromInt16(v)) {}
  [[gnu::always_inline]] Real(std::int32_t v) : bits_(softUnit().fromInt32(v)) {}
  [[gnu::always_inline]] Real(std::int64_t v) : bits_(softUnit().fromInt64(v)) {}
  Real(float v) : bits_(softUnit().fromFloat(v)) {}
  [[gnu::always_inline]] Real(double v) : bits_(softUnit().fromDouble(v)) {}

  static Real fromBits(Float80 bits) {
    Real r;
    r.bits_ = bits;
    return r;
  }
  Float80 bits() const { return bits_; }

  // fst m32fp/m64fp under the rounding control.
  [[gnu::always_inline]] explicit operator double() const { return softUnit().toDouble(bits_); }
  explicit operator float() const { return softUnit().toFloat(bits_); }

  [[gnu::always_inline]] friend Real operator+(Real a, Real b) {
    return fromBits(softUnit().add(a.bits_, b.bits_));
  }
  [[gnu::always_inline]] friend Real operator-(Real a, Real b) {
    return fromBits(softUnit().sub(a.bits_, b.bits_));
  }
  [[gnu::always_inline]] friend Real operator*(Real a, Real b) {
    return fromBits(softUnit().mul(a.bits_, b.bits_));
  }
  friend Real operator/(Real a, Real b) { return fromBits(softUnit().div(a.bits_, b.bits_)); }
  friend Real operator-(Real a) { return fromBits(SoftX87::negate(a.bits_)); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  // As the compiler compares long doubles: equality quietly (fucomi), order
  // with the invalid flag for any NaN (fcomi).
  friend bool operator==(Real a, Real b) { return quiet(a, b) == Ordering::Equal; }
  friend bool operator!=(Real a, Real b) { return quiet(a, b) != Ordering::Equal; }
  friend bool operator<(Real a, Real b) { return ordered(a, b) == Ordering::Less; }
  friend bool operator>(Real a, Real b) { return ordered(a, b) == Ordering::Greater; }
  friend bool operator<=(Real a, Real b) {
    const Ordering o = ordered(a, b);
    return o == Ordering::Less || o == Ordering::Equal;
  }
  friend bool operator>=(Real a, Real b) {
    const Ordering o = ordered(a, b);
    return o == Ordering::Greater || o == Ordering::Equal;
  }

 private:
  static Ordering quiet(Real a, Real b) { return softUnit().compareQuiet(a.bits_, b.bits_); }
  static Ordering ordered(Real a, Real b) { return softUnit().compare(a.bits_, b.bits_); }

  Float80 bits_;
};

template <typename T>
inline Real real(T v) {
  if constexpr (std::same_as<T, Real>)
    return v;
  else if constexpr (std::integral<T> && sizeof(T) <= 4)
    return Real(static_cast<std::int32_t>(v));
  else
    return Real(v);
}

inline Real realFromBits(Float80 bits) { return Real::fromBits(bits); }
inline Float80 bitsOf(Real x) { return x.bits(); }

inline std::uint16_t floatStatus() { return softUnit().flags(); }
inline void clearFloatFlags() { softUnit().clearFlags(); }
inline std::uint16_t floatControlWord() { return softUnit().controlWord(); }
inline void setFloatControlWord(std::uint16_t cw) { softUnit().setControlWord(cw); }

[[gnu::always_inline]] inline std::int32_t toIntUnchecked(Real x) {
  return softUnit().toInt32(x.bits());
}
inline std::int64_t toInt64Unchecked(Real x) { return softUnit().toInt64(x.bits()); }
[[gnu::always_inline]] inline std::int32_t toIntThrough(std::int32_t& slot, Real x) {
  return slot = toIntUnchecked(x);
}
[[gnu::always_inline]] inline Real realThrough(std::int32_t& slot, std::int32_t v) {
  return Real(slot = v);
}
[[gnu::always_inline]] inline Real roundToInteger(Real x) {
  return Real::fromBits(softUnit().roundToInteger(x.bits()));
}

[[gnu::always_inline]] inline Real storeDouble(double& to, Real x) {
  to = static_cast<double>(x);
  return x;
}
[[gnu::always_inline]] inline Real loadDouble(const double& from) { return Real(from); }

// The unit's memory-operand forms: no load of the operand first.
template <MemoryOperand M>
[[gnu::always_inline]] inline Real plusFromMemory(Real x, const M& m) {
  return Real::fromBits(softUnit().add(x.bits(), m));
}
template <MemoryOperand M>
[[gnu::always_inline]] inline Real timesFromMemory(Real x, const M& m) {
  return Real::fromBits(softUnit().mul(x.bits(), m));
}

namespace softdetail {

// Runs f with a 64-bit significand and rounding toward zero, then restores
// the caller's control.
template <typename F>
Real withExactTruncation(F f) {
  SoftX87& u = softUnit();
  const std::uint16_t saved = u.controlWord();
  u.setControlWord(makeControlWord(Precision::Extended, Rounding::TowardZero));
  const Real r = f();
  u.setControlWord(saved);
  return r;
}

}  // namespace softdetail

inline Real truncToward0(Real x) {
  return softdetail::withExactTruncation([x] { return roundToInteger(x); });
}
inline Real fracPart(Real x) {
  return softdetail::withExactTruncation([x] { return x - roundToInteger(x); });
}

// Inline, so that the hint sits in the loop itself: a call to a function
// holding nothing but the hint counts as free of effects and is removed.
template <typename T>
[[gnu::always_inline]] inline void fetchIntoCache(const T* at) {
  __builtin_prefetch(at);
}

}  // namespace vortsg
