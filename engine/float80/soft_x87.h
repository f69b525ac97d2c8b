#pragma once
// The x87 unit's arithmetic in software: every result and every exception flag
// bit for bit as the unit gives them with all exceptions masked, on any
// processor. An object holds what the unit keeps between instructions: the
// precision and rounding control and the sticky exception flags.
#include <concepts>
#include <cstdint>

#include "float80/fast_path.h"
#include "float80/float80.h"
#include "float80/operand.h"
#include "float80/unpacked.h"
#include "float80/whole_addend.h"
#include "float80/x87_control.h"

namespace vortsg {

enum class Ordering { Less, Equal, Greater, Unordered };

// What an arithmetic instruction can read from memory.
template <typename T>
concept MemoryOperand = std::same_as<T, float> || std::same_as<T, double> ||
    std::same_as<T, std::int16_t> || std::same_as<T, std::int32_t>;

class SoftX87 {
 public:
  Precision precision() const { return precision_; }
  Rounding rounding() const { return rounding_; }
  void setPrecision(Precision p) {
    precision_ = p;
    control_ = controlKey(precision_, rounding_);
  }
  void setRounding(Rounding r) {
    rounding_ = r;
    control_ = controlKey(precision_, rounding_);
  }

  // The control word with every exception masked; setting one reads only its
  // precision and rounding fields.
  std::uint16_t controlWord() const;
  void setControlWord(std::uint16_t word);

  // Sticky exception flags (x87flag bits), set by operations, cleared only here.
  std::uint16_t flags() const { return flags_ | (inexact_.raised() ? x87flag::kPrecision : 0); }
  void clearFlags() {
    flags_ = 0;
    inexact_.clear();
  }

  // The common cases run inline (float80/fast_path.h) on unpacked values,
  // everything else out of line, so that a render's loop holds only the
  // common cases. Each operation has a form on 80-bit encodings too.
  using Unpacked = float80::Unpacked;

  // Loads (fild, fld m32fp/m64fp): exact whatever the control says; a
  // signalling NaN arrives quiet, with the invalid flag.
  static Unpacked loadInteger(std::int64_t v) { return float80::fast::loadInteger(v); }
  Unpacked loadFloat(float v) { return float80::unpacked(load(float80::memoryOperand(v))); }
  [[gnu::always_inline]] Unpacked loadDouble(double v) {
    if (const auto r = float80::fast::loadDouble(v)) [[likely]]
      return *r;
    return loadDoubleInFull(v);
  }
  static Float80 fromInt16(std::int16_t v) { return float80::packed(loadInteger(v)); }
  static Float80 fromInt32(std::int32_t v) { return float80::packed(loadInteger(v)); }
  static Float80 fromInt64(std::int64_t v) { return float80::packed(loadInteger(v)); }
  Float80 fromFloat(float v) { return float80::packed(loadFloat(v)); }
  Float80 fromDouble(double v) { return float80::packed(loadDouble(v)); }

  // fadd, fsub, fmul, fdiv: rounded to the precision control's significand
  // width, within the 80-bit exponent range.
  [[gnu::always_inline]] Unpacked add(Unpacked a, Unpacked b) {
    if (const auto r = inRenderMode([&](Precision precision,
                                        Rounding rounding) __attribute__((always_inline)) {
          return float80::fast::sum(a, b, false, precision, rounding, inexact_);
        })) [[likely]]
      return *r;
    return addInFull(a, b);
  }
  [[gnu::always_inline]] Unpacked sub(Unpacked a, Unpacked b) {
    if (const auto r = inRenderMode([&](Precision precision,
                                        Rounding rounding) __attribute__((always_inline)) {
          return float80::fast::sum(a, b, true, precision, rounding, inexact_);
        })) [[likely]]
      return *r;
    return subInFull(a, b);
  }
  [[gnu::always_inline]] Unpacked mul(Unpacked a, Unpacked b) {
    if (const auto r = inRenderMode([&](Precision precision,
                                        Rounding rounding) __attribute__((always_inline)) {
          return float80::fast::product(a, b, precision, rounding, inexact_);
        })) [[likely]]
      return *r;
    return mulInFull(a, b);
  }
  Unpacked div(Unpacked a, Unpacked b) {
    return float80::unpacked(div(float80::packed(a), float80::packed(b)));
  }
  Float80 add(Float80 a, Float80 b) {
    return float80::packed(add(float80::unpacked(a), float80::unpacked(b)));
  }
  Float80 sub(Float80 a, Float80 b) {
    return float80::packed(sub(float80::unpacked(a), float80::unpacked(b)));
  }
  Float80 mul(Float80 a, Float80 b) {
    return float80::packed(mul(float80::unpacked(a), float80::unpacked(b)));
  }
  Float80 div(Float80 a, Float80 b) { return div(float80::unpack(a), float80::unpack(b)); }

  // The same with an operand from memory (fadd m64fp, fisub m32int, fsubr
  // m32fp, fidivr m16int, ...). The unit does not load it first: a signalling
  // NaN competes as such for the NaN result, and a subnormal raises the
  // denormal flag only where a number would. A normal float or double computes
  // as its exact 80-bit value.
  template <MemoryOperand M>
  [[gnu::always_inline]] Unpacked add(Unpacked a, M b) {
    if constexpr (std::floating_point<M>) {
      if (const auto d = float80::fast::fromNormal(b)) [[likely]]
        return add(a, *d);
    }
    return addInFull(a, b);
  }
  template <MemoryOperand M>
  [[gnu::always_inline]] Unpacked sub(Unpacked a, M b) {
    if constexpr (std::floating_point<M>) {
      if (const auto d = float80::fast::fromNormal(b)) [[likely]]
        return sub(a, *d);
    }
    return subInFull(a, b);
  }
  template <MemoryOperand M>
  [[gnu::always_inline]] Unpacked sub(M a, Unpacked b) {
    if constexpr (std::floating_point<M>) {
      if (const auto d = float80::fast::fromNormal(a)) [[likely]]
        return sub(*d, b);
    }
    return subInFull(a, b);
  }
  template <MemoryOperand M>
  [[gnu::always_inline]] Unpacked mul(Unpacked a, M b) {
    if constexpr (std::floating_point<M>) {
      if (const auto d = float80::fast::fromNormal(b)) [[likely]]
        return mul(a, *d);
    }
    return mulInFull(a, b);
  }
  template <MemoryOperand M>
  Float80 add(Float80 a, M b) {
    return float80::packed(add(float80::unpacked(a), b));
  }
  template <MemoryOperand M>
  Float80 sub(Float80 a, M b) {
    return float80::packed(sub(float80::unpacked(a), b));
  }
  template <MemoryOperand M>
  Float80 sub(M a, Float80 b) {
    return float80::packed(sub(a, float80::unpacked(b)));
  }
  template <MemoryOperand M>
  Float80 mul(Float80 a, M b) {
    return float80::packed(mul(float80::unpacked(a), b));
  }
  template <MemoryOperand M>
  Float80 div(Float80 a, M b) {
    return div(float80::unpack(a), float80::memoryOperand(b));
  }
  template <MemoryOperand M>
  Float80 div(M a, Float80 b) {
    return div(float80::memoryOperand(a), float80::unpack(b));
  }

  // fcom raises invalid for any NaN, fucom only for a signalling one.
  Ordering compare(Float80 a, Float80 b) { return compareWith(a, b, true); }
  Ordering compareQuiet(Float80 a, Float80 b) { return compareWith(a, b, false); }

  // fst m32fp/m64fp: rounded under the rounding control, whatever the precision.
  float toFloat(Float80 v);
  [[gnu::always_inline]] double toDouble(Unpacked v) {
    if (const auto r =
            inRenderMode([&](Precision, Rounding rounding) __attribute__((always_inline)) {
              return float80::fast::storeDouble(v, rounding, inexact_);
            })) [[likely]]
      return *r;
    return toDoubleInFull(v);
  }
  double toDouble(Float80 v) { return toDouble(float80::unpacked(v)); }
  // fst m64fp into `to`, also giving what fld m64fp will load back from it
  // where that load raises nothing; nothing where the store is not a common
  // case.
  [[gnu::always_inline]] float80::fast::Maybe<Unpacked> toDoubleKept(Unpacked v, double& to) {
    if (const auto r =
            inRenderMode([&](Precision, Rounding rounding) __attribute__((always_inline)) {
              return float80::fast::roundedToDouble(v, rounding, inexact_);
            })) [[likely]] {
      to = float80::fast::asDouble(*r);
      return r;
    }
    to = toDouble(v);
    return {};
  }

  // fistp under the rounding control. A NaN, an infinity or a value out of range
  // after rounding gives the invalid flag and the integer indefinite (the most
  // negative value).
  [[gnu::always_inline]] std::int32_t toInt32(Unpacked v) {
    return static_cast<std::int32_t>(toInteger(v, 32));
  }
  std::int64_t toInt64(Unpacked v) { return toInteger(v, 64); }
  std::int16_t toInt16(Float80 v) {
    return static_cast<std::int16_t>(toInteger(float80::unpacked(v), 16));
  }
  std::int32_t toInt32(Float80 v) { return toInt32(float80::unpacked(v)); }
  std::int64_t toInt64(Float80 v) { return toInt64(float80::unpacked(v)); }

  // frndint: to an integer under the rounding control, at full precision.
  [[gnu::always_inline]] Unpacked roundToInteger(Unpacked v) {
    if (const auto r =
            inRenderMode([&](Precision, Rounding rounding) __attribute__((always_inline)) {
              return float80::fast::roundToInteger(v, rounding, inexact_);
            })) [[likely]]
      return *r;
    return roundToIntegerInFull(v);
  }
  Float80 roundToInteger(Float80 v) {
    return float80::packed(roundToInteger(float80::unpacked(v)));
  }
  // frndint, then fistp m32int of its result into asInt.
  [[gnu::always_inline]] Unpacked roundToInteger(Unpacked v, std::int32_t& asInt) {
    if (const auto r =
            inRenderMode([&](Precision, Rounding rounding) __attribute__((always_inline)) {
              return float80::fast::roundToInt32(v, rounding, inexact_, asInt);
            })) [[likely]]
      return *r;
    const Unpacked whole = roundToInteger(v);
    asInt = toInt32(whole);
    return whole;
  }

  Float80 roundToInteger(Float80 v, std::int32_t& asInt) {
    return float80::packed(roundToInteger(float80::unpacked(v), asInt));
  }

  // fild n, fadd x, fistp m32int: x + n to an integer under the rounding
  // control.
  [[gnu::always_inline]] std::int32_t toInt32OfSum(Unpacked x, std::int32_t n) {
    if (const auto r = inRenderMode([&](Precision precision,
                                        Rounding rounding) __attribute__((always_inline)) {
          return float80::fast::wholeOfSum(x, n, precision, rounding, inexact_);
        })) [[likely]]
      return *r;
    return toInt32(add(x, loadInteger(n)));
  }
  std::int32_t toInt32OfSum(Float80 x, std::int32_t n) {
    return toInt32OfSum(float80::unpacked(x), n);
  }
  // The same with x readied as a, if the sum needs no more of x; nothing
  // where the complete operation has to run.
  [[gnu::always_inline]] float80::fast::Maybe<std::int32_t> toInt32OfSum(float80::WholeAddend a,
                                                                         std::int32_t n) {
    return inRenderMode([&](Precision, Rounding rounding) __attribute__((always_inline)) {
      return a.plus(n, rounding == Rounding::NearestEven, inexact_);
    });
  }

  // fild n, fmul y, fistp m32int: n times y to an integer under the
  // rounding control; likewise with fmul m32fp or m64fp.
  [[gnu::always_inline]] std::int32_t toInt32OfProduct(std::int32_t n, Unpacked y) {
    if (const auto r = inRenderMode([&](Precision precision,
                                        Rounding rounding) __attribute__((always_inline)) {
          return float80::fast::wholeOfProduct(n, y, precision, rounding, inexact_);
        })) [[likely]]
      return *r;
    return toInt32(mul(loadInteger(n), y));
  }
  template <std::floating_point F>
  [[gnu::always_inline]] std::int32_t toInt32OfProduct(std::int32_t n, F m) {
    if (const auto y = float80::fast::fromNormal(m)) [[likely]]
      return toInt32OfProduct(n, *y);
    return toInt32(mul(loadInteger(n), m));
  }
  std::int32_t toInt32OfProduct(std::int32_t n, Float80 y) {
    return toInt32OfProduct(n, float80::unpacked(y));
  }

  // fild a, fild b, faddp: the exact sum, rounded to the precision.
  [[gnu::always_inline]] Unpacked sumOfIntegers(std::int32_t a, std::int32_t b) {
    if (const auto r =
            inRenderMode([&](Precision precision, Rounding rounding) __attribute__((always_inline))
                             ->float80::fast::Maybe<Unpacked> {
                               return float80::fast::wholeRounded(std::int64_t{a} + b, precision,
                                                                  rounding, inexact_);
                             })) [[likely]]
      return *r;
    return add(loadInteger(a), loadInteger(b));
  }

  // Runs a caller's own sequence of common cases (float80/fast_path.h) as
  // fast(precision, rounding, inexact) under the two controls renders run
  // under; nothing under any other.
  template <typename Fast>
  [[gnu::always_inline]] auto commonCases(Fast fast) {
    return inRenderMode([&](Precision precision, Rounding rounding) __attribute__((always_inline)) {
      return fast(precision, rounding, inexact_);
    });
  }

  // fchs and fabs touch only the sign and raise nothing.
  static Float80 negate(Float80 v) {
    return {v.significand, static_cast<std::uint16_t>(v.signExponent ^ 0x8000)};
  }
  static Float80 abs(Float80 v) {
    return {v.significand, static_cast<std::uint16_t>(v.signExponent & 0x7FFF)};
  }

 private:
  static constexpr std::uint8_t controlKey(Precision p, Rounding r) {
    return static_cast<std::uint8_t>(static_cast<int>(p) | static_cast<int>(r) << 2);
  }

  // Runs fast(precision, rounding) with the two controls renders run under
  // as constants, so that the inline common case is specialised for each;
  // under any other control it gives nothing and the complete operation runs.
  template <typename Fast>
  [[gnu::always_inline]] auto inRenderMode(Fast fast) -> decltype(fast(Precision{}, Rounding{})) {
    if (control_ == controlKey(Precision::Extended, Rounding::NearestEven))
      return fast(Precision::Extended, Rounding::NearestEven);
    if (control_ == controlKey(Precision::Single, Rounding::TowardZero))
      return fast(Precision::Single, Rounding::TowardZero);
    return {};
  }

  Float80 load(const float80::Operand& x);
  Float80 add(const float80::Operand& x, const float80::Operand& y);
  Float80 sub(const float80::Operand& x, float80::Operand y);
  Float80 sumOfNumbers(const float80::Operand& x, const float80::Operand& y);
  Float80 mul(const float80::Operand& x, const float80::Operand& y);
  Float80 div(const float80::Operand& x, const float80::Operand& y);
  Ordering compareWith(Float80 a, Float80 b, bool nanIsInvalid);
  [[gnu::always_inline]] std::int64_t toInteger(Unpacked v, int bits) {
    if (const auto r =
            inRenderMode([&](Precision, Rounding rounding) __attribute__((always_inline)) {
              return float80::fast::toInteger(v, bits, rounding, inexact_);
            })) [[likely]]
      return *r;
    return toIntegerInFull(v, bits);
  }

  // The complete operations behind the inline common cases.
  Unpacked loadDoubleInFull(double v);
  Unpacked addInFull(Unpacked a, Unpacked b);
  Unpacked subInFull(Unpacked a, Unpacked b);
  Unpacked mulInFull(Unpacked a, Unpacked b);
  template <MemoryOperand M>
  [[gnu::noinline]] Unpacked addInFull(Unpacked a, M b) {
    return float80::unpacked(add(float80::unpack(float80::packed(a)), float80::memoryOperand(b)));
  }
  template <MemoryOperand M>
  [[gnu::noinline]] Unpacked subInFull(Unpacked a, M b) {
    return float80::unpacked(sub(float80::unpack(float80::packed(a)), float80::memoryOperand(b)));
  }
  template <MemoryOperand M>
  [[gnu::noinline]] Unpacked subInFull(M a, Unpacked b) {
    return float80::unpacked(sub(float80::memoryOperand(a), float80::unpack(float80::packed(b))));
  }
  template <MemoryOperand M>
  [[gnu::noinline]] Unpacked mulInFull(Unpacked a, M b) {
    return float80::unpacked(mul(float80::unpack(float80::packed(a)), float80::memoryOperand(b)));
  }
  std::int64_t toIntegerInFull(Unpacked v, int bits);
  double toDoubleInFull(Unpacked v);
  Unpacked roundToIntegerInFull(Unpacked v);
  Float80 roundToIntegerInFull(Float80 v);

  Precision precision_ = Precision::Extended;
  Rounding rounding_ = Rounding::NearestEven;
  std::uint8_t control_ = controlKey(Precision::Extended, Rounding::NearestEven);
  std::uint16_t flags_ = 0;  // of the complete operations
  float80::fast::InexactFlag inexact_;
};

}  // namespace vortsg
