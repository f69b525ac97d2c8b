#pragma once
// Real in software: SoftX87 arithmetic, with the control and the sticky
// flags of the unit kept per thread, as each thread has its own x87 unit
// (see real.h for the list of operations).
#include <concepts>
#include <cstdint>

#include "float80/float80.h"
#include "float80/soft_x87.h"
#include "float80/unpacked.h"
#include "float80/whole_addend.h"
#include "float80/x87_control.h"
#include "real/conversion_slots.h"

namespace vortsg {

namespace softdetail {
inline constinit thread_local SoftX87 unit;
}  // namespace softdetail

inline SoftX87& softUnit() { return softdetail::unit; }

// What costs least differs: a held Real is read as fast as anything (tables
// keep them whole), and whole numbers add quicker as integers.
inline constexpr bool kRealsInSoftware = true;

class Real {
 public:
  using Unpacked = float80::Unpacked;

  Real() = default;
  // Loads (fild, fld m32fp/m64fp) are exact; a signalling NaN arrives quiet.
  [[gnu::always_inline]] Real(std::int16_t v) : value_(SoftX87::loadInteger(v)) {}
  [[gnu::always_inline]] Real(std::int32_t v) : value_(SoftX87::loadInteger(v)) {}
  [[gnu::always_inline]] Real(std::int64_t v) : value_(SoftX87::loadInteger(v)) {}
  Real(float v) : value_(softUnit().loadFloat(v)) {}
  [[gnu::always_inline]] Real(double v) : value_(softUnit().loadDouble(v)) {}

  // The value is kept unpacked between operations; its 80-bit encoding is
  // put together only where someone asks for it.
  [[gnu::always_inline]] static Real held(Unpacked v) {
    Real r;
    r.value_ = v;
    return r;
  }
  static Real fromBits(Float80 bits) { return held(float80::unpacked(bits)); }
  Float80 bits() const { return float80::packed(value_); }
  [[gnu::always_inline]] Unpacked value() const { return value_; }

  // fst m32fp/m64fp under the rounding control.
  [[gnu::always_inline]] explicit operator double() const { return softUnit().toDouble(value_); }
  explicit operator float() const { return softUnit().toFloat(bits()); }

  [[gnu::always_inline]] friend Real operator+(Real a, Real b) {
    return held(softUnit().add(a.value_, b.value_));
  }
  [[gnu::always_inline]] friend Real operator-(Real a, Real b) {
    return held(softUnit().sub(a.value_, b.value_));
  }
  [[gnu::always_inline]] friend Real operator*(Real a, Real b) {
    return held(softUnit().mul(a.value_, b.value_));
  }
  friend Real operator/(Real a, Real b) { return held(softUnit().div(a.value_, b.value_)); }
  // fchs touches only the sign.
  friend Real operator-(Real a) {
    return held({a.value_.significand, a.value_.signExponent ^ float80::kSignBit});
  }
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
  static Ordering quiet(Real a, Real b) { return softUnit().compareQuiet(a.bits(), b.bits()); }
  static Ordering ordered(Real a, Real b) { return softUnit().compare(a.bits(), b.bits()); }

  Unpacked value_;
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
  return softUnit().toInt32(x.value());
}
inline std::int64_t toInt64Unchecked(Real x) { return softUnit().toInt64(x.value()); }
[[gnu::always_inline]] inline std::int32_t toIntThrough(std::int32_t& slot, Real x) {
  return slot = toIntUnchecked(x);
}
[[gnu::always_inline]] inline Real realThrough(std::int32_t& slot, std::int32_t v) {
  return Real(slot = v);
}
[[gnu::always_inline]] inline Real roundToInteger(Real x) {
  return Real::held(softUnit().roundToInteger(x.value()));
}
[[gnu::always_inline]] inline Real roundToIntegerThrough(std::int32_t& slot, Real x) {
  return Real::held(softUnit().roundToInteger(x.value(), slot));
}
[[gnu::always_inline]] inline std::int32_t toIntOfSum(Real x, std::int32_t n) {
  return softUnit().toInt32OfSum(x.value(), n);
}
// A real readied for many sums with whole numbers: each is integer work.
using Addend = float80::WholeAddend;
inline Addend addendOf(Real x) { return Addend::of(x.value()); }
// x is read only for a sum that takes the complete operation: most sums
// then stay clear of a table's reals.
[[gnu::always_inline]] inline std::int32_t toIntOfSum(Addend a, const Real& x, std::int32_t n) {
  if (const auto r = softUnit().toInt32OfSum(a, n)) [[likely]]
    return *r;
  return toIntOfSum(x, n);
}
template <std::floating_point M>
[[gnu::always_inline]] inline std::int32_t toIntOfProduct(std::int32_t n, const M& m) {
  return softUnit().toInt32OfProduct(n, m);
}
[[gnu::always_inline]] inline std::int32_t toIntOfProductThrough(ConversionSlots&, Real y,
                                                                 std::int32_t n) {
  return softUnit().toInt32OfProduct(n, y.value());
}
[[gnu::always_inline]] inline Real sumOfIntegers(std::int32_t a, std::int32_t b) {
  return Real::held(softUnit().sumOfIntegers(a, b));
}

[[gnu::always_inline]] inline Real storeDouble(double& to, Real x) {
  to = static_cast<double>(x);
  return x;
}
[[gnu::always_inline]] inline Real loadDouble(const double& from) { return Real(from); }

// A double that feeds back from sample to sample, stored at one and loaded
// at the next. Where that load would raise nothing, the value it would give
// is kept from the store: no trip through memory and no unpacking.
class FedBackDouble {
 public:
  explicit FedBackDouble(double& slot) : slot_(slot) {}
  [[gnu::always_inline]] Real load() {
    if (!kept_) [[unlikely]]
      kept_ = loadDouble(slot_).value();
    return Real::held(*kept_);
  }
  [[gnu::always_inline]] Real store(Real x) {
    kept_ = softUnit().toDoubleKept(x.value(), slot_);
    return x;
  }
  // For a caller's own common cases: the value a load would give, if kept;
  // and the store of a value roundedToDouble gave.
  [[gnu::always_inline]] float80::fast::Maybe<float80::Unpacked> kept() const { return kept_; }
  [[gnu::always_inline]] void storeRounded(float80::Unpacked rounded) {
    slot_ = float80::fast::asDouble(rounded);
    kept_ = rounded;
  }

 private:
  double& slot_;
  float80::fast::Maybe<float80::Unpacked> kept_;
};

// The unit's memory-operand forms: no load of the operand first.
template <MemoryOperand M>
[[gnu::always_inline]] inline Real plusFromMemory(Real x, const M& m) {
  return Real::held(softUnit().add(x.value(), m));
}
template <MemoryOperand M>
[[gnu::always_inline]] inline Real timesFromMemory(Real x, const M& m) {
  return Real::held(softUnit().mul(x.value(), m));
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
