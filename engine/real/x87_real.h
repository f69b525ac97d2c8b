#pragma once
// Real on the x87 unit: long double, with the control and status words of
// the processor's own unit. The asm keeps each operation on the unit with
// the operands where the sample loops want them (see real.h for the list).
#include <cstdint>
#include <cstring>

#include "float80/float80.h"
#include "float80/x87_control.h"
#include "real/conversion_slots.h"

#if !defined(__x86_64__)
#error "The x87 build of the engine needs an x86-64 processor; build with VORTSG_SOFTWARE_FLOAT=ON"
#endif

namespace vortsg {

using Real = long double;

// Not software: an 80-bit load is slow on the unit (tables keep two doubles
// instead), and a sum in a register is as quick as anything.
inline constexpr bool kRealsInSoftware = false;

// Pins a value to an x87 register: the compiler may not then fold a widening
// and a narrowing store into one SSE conversion, which would ignore the mode,
// nor turn a real sum of integers into an exact integer sum (the truncating
// mode cuts such sums to 24 bits).
template <typename T>
inline Real real(T v) {
  Real x = static_cast<Real>(v);
  asm("" : "+t"(x));
  return x;
}

inline Real realFromBits(Float80 bits) {
  Real x = 0;
  std::memcpy(&x, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &bits.signExponent,
              sizeof bits.signExponent);
  return x;
}
inline Float80 bitsOf(Real x) {
  Float80 bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&x) + 8,
              sizeof bits.signExponent);
  return bits;
}

inline std::uint16_t floatStatus() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=am"(sw) : : "memory");
  return sw;
}

inline void clearFloatFlags() { asm volatile("fnclex" : : : "memory"); }

inline std::uint16_t floatControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
  return cw;
}

inline void setFloatControlWord(std::uint16_t cw) {
  asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

inline std::int32_t toIntUnchecked(Real x) {
  std::int32_t r;
  asm("fistpl %0" : "=m"(r) : "t"(x) : "st");
  return r;
}

inline std::int64_t toInt64Unchecked(Real x) {
  std::int64_t r;
  asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
  return r;
}

// toIntUnchecked through a memory slot of the caller's. A loop that converts
// several values per sample gives each its own slot, so that a load of an
// early value never waits behind an older store to the same slot of a value
// that comes late (one that waits on the filter).
inline std::int32_t toIntThrough(std::int32_t& slot, Real x) {
  asm("fistpl %0" : "=m"(slot) : "t"(x) : "st");
  return slot;
}

// real(v) loaded from a memory slot of the caller's, for the same reason.
inline Real realThrough(std::int32_t& slot, std::int32_t v) {
  slot = v;
  Real r;
  asm("fildl %1" : "=t"(r) : "m"(slot));
  return r;
}

inline std::int32_t toIntOfProductThrough(ConversionSlots& through, Real y, std::int32_t n) {
  return toIntThrough(through.out, y * realThrough(through.in, n));
}

// Staying in the register.
inline Real roundToInteger(Real x) {
  asm("frndint" : "+t"(x));
  return x;
}

inline Real roundToIntegerThrough(std::int32_t& slot, Real x) {
  const Real whole = roundToInteger(x);
  toIntThrough(slot, whole);
  return whole;
}

inline Real sumOfIntegers(std::int32_t a, std::int32_t b) { return real(a) + real(b); }
inline std::int32_t toIntOfSum(Real x, std::int32_t n) { return toIntUnchecked(x + real(n)); }
// The unit adds a real as quickly as anything readied could be read.
struct Addend {};
inline Addend addendOf(Real) { return {}; }
inline std::int32_t toIntOfSum(Addend, Real x, std::int32_t n) { return toIntOfSum(x, n); }

// x is stored into `to`, rounded as the current mode says, and returned
// unrounded; the double is loaded back by the unit from memory, without a
// detour through an SSE register.
inline Real storeDouble(double& to, Real x) {
  asm("fstl %0" : "=m"(to), "+t"(x));
  return x;
}
inline Real loadDouble(const double& from) {
  Real r;
  asm("fldl %1" : "=t"(r) : "m"(from));
  return r;
}

// A double that feeds back from sample to sample, stored at one and loaded
// at the next.
class FedBackDouble {
 public:
  explicit FedBackDouble(double& slot) : slot_(slot) {}
  Real load() const { return loadDouble(slot_); }
  Real store(Real x) { return storeDouble(slot_, x); }

 private:
  double& slot_;
};

// The instruction reads the loop-invariant operand from memory itself: the
// compiler can then neither hold it in one of the eight x87 registers nor
// spill it as an 80-bit value. The result is the plain operator's.
template <typename M>
Real plusFromMemory(Real x, const M& m) {
  static_assert(sizeof(M) == 8 || sizeof(M) == 4);
  if constexpr (sizeof(M) == 8)
    asm("faddl %1" : "+t"(x) : "m"(m));
  else
    asm("fadds %1" : "+t"(x) : "m"(m));
  return x;
}
template <typename M>
Real timesFromMemory(Real x, const M& m) {
  static_assert(sizeof(M) == 8 || sizeof(M) == 4);
  if constexpr (sizeof(M) == 8)
    asm("fmull %1" : "+t"(x) : "m"(m));
  else
    asm("fmuls %1" : "+t"(x) : "m"(m));
  return x;
}
template <typename M>
std::int32_t toIntOfProduct(std::int32_t n, const M& m) {
  return toIntUnchecked(timesFromMemory(real(n), m));
}

namespace x87detail {

// Runs f under the given control word, then restores the caller's. The
// operations of f are asm volatile, so that none moves out of the span.
template <typename F>
Real underControlWord(std::uint16_t cw, F f) {
  const std::uint16_t saved = floatControlWord();
  setFloatControlWord(cw);
  const Real r = f();
  setFloatControlWord(saved);
  return r;
}

inline Real roundNow(Real x) {
  Real r;
  asm volatile("frndint" : "=t"(r) : "0"(x));
  return r;
}

inline constexpr std::uint16_t kExactTruncation =
    makeControlWord(Precision::Extended, Rounding::TowardZero);

}  // namespace x87detail

inline Real truncToward0(Real x) {
  return x87detail::underControlWord(x87detail::kExactTruncation,
                                     [x] { return x87detail::roundNow(x); });
}
inline Real fracPart(Real x) {
  return x87detail::underControlWord(x87detail::kExactTruncation, [x] {
    Real r;
    asm volatile("fsubr %2, %0" : "=t"(r) : "0"(x87detail::roundNow(x)), "u"(x));
    return r;
  });
}

// A prefetch the compiler keeps (it drops __builtin_prefetch in the loops).
template <typename T>
void fetchIntoCache(const T* at) {
  asm volatile("prefetcht0 %0" : : "m"(*at));
}

}  // namespace vortsg
