#pragma once
// The common case of the operations a render runs most, inline: finite
// normal operands and a result in the normal range, on unpacked values. Each function gives
// nothing for any other case (zeros where they need care, denormals,
// infinities, NaNs, unsupported encodings, overflow, a tiny result) before
// it touches the flags, and the caller then runs the complete operation,
// so both give the same bits and flags.
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "float80/bit_cast.h"
#include "float80/float80.h"
#include "float80/unpacked.h"
#include "float80/x87_control.h"

namespace vortsg::float80::fast {

using Uint128 = unsigned __int128;

// A result, or nothing when the complete operation has to run. Not
// std::optional: GCC builds that one in memory, and reading a value back
// whole right after a narrower part of it was written stalls every operation.
template <typename T>
struct Maybe {
  T value{};
  bool done = false;

  Maybe() = default;
  Maybe(T v) : value(v), done(true) {}
  explicit operator bool() const { return done; }
  T operator*() const { return value; }
};

// Without a flag beside it: a sign and exponent word no value has marks
// nothing, so that the whole fits two registers.
template <>
struct Maybe<Unpacked> {
  static constexpr std::uint32_t kNothing = ~std::uint32_t{0};
  Unpacked value{0, kNothing};

  Maybe() = default;
  Maybe(Unpacked v) : value(v) {}
  explicit operator bool() const { return value.signExponent != kNothing; }
  Unpacked operator*() const { return value; }
};

// The sticky inexact flag as the common cases raise it. Each operation
// stores a one, into the flag's slot when it is inexact and into the other
// one when it is exact: a store that reads nothing, so that the operations
// of a sample loop do not queue behind one another's read-modify-write of
// the flags in memory (about five cycles each).
struct InexactFlag {
  std::uint8_t slots[2] = {};

  [[gnu::always_inline]] void raise(bool inexact) { slots[inexact] = 1; }
  bool raised() const { return slots[1] != 0; }
  void clear() { slots[1] = 0; }
};

// A whole number's magnitude below 2^64, a zero included.
[[gnu::always_inline]] inline Unpacked fromMagnitude(std::uint32_t sign, std::uint64_t magnitude) {
  const int zeros = std::countl_zero(magnitude | 1);
  const std::uint32_t biased = magnitude == 0 ? 0 : 63 - zeros + kFloat80Bias;
  return {magnitude << zeros, biased | sign};
}

// Whether a kept part goes one unit away from zero; rest holds the bits cut
// off, left-aligned in 64 bits, with anything below folded into its lowest
// bit.
[[gnu::always_inline]] inline bool roundsAway(bool odd, std::uint64_t rest, bool negative,
                                              Rounding rounding) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  // Over half, or half with an odd kept part, in one comparison: whether to
  // round is as unpredictable as the samples, and a branch on it would cost
  // a misprediction every other operation.
  if (rounding == Rounding::NearestEven) return rest > kHalf - odd;
  return (rest != 0) & (rounding == (negative ? Rounding::Down : Rounding::Up));
}

// Rounds high:low (bit 63 of high set) with the given biased exponent to
// `bits` significand bits, as an arithmetic result; nothing when the result
// is not surely normal.
[[gnu::always_inline]] inline Maybe<Unpacked> roundNormal(std::uint32_t sign, std::int32_t biased,
                                                          std::uint64_t high, std::uint64_t low,
                                                          int bits, Rounding rounding,
                                                          InexactFlag& inexact) {
  // Below 1 the result is tiny; from 0x7FFE up rounding may overflow.
  if (static_cast<std::uint32_t>(biased - 1) >= kFloat80MaxExponent - 2u) return {};
  const int drop = 64 - bits;
  const std::uint64_t unit = std::uint64_t{1} << drop;
  const std::uint64_t kept = high & (0 - unit);
  const std::uint64_t rest = drop == 0 ? low : (high << bits) | (low != 0);
  const bool away = roundsAway((high & unit) != 0, rest, sign != 0, rounding);
  std::uint64_t significand;
  // Only a carry out of all ones wraps to zero.
  const bool carry = __builtin_add_overflow(kept, std::uint64_t{away} << drop, &significand);
  significand |= std::uint64_t{carry} << 63;
  inexact.raise(rest != 0);
  return Unpacked{significand, static_cast<std::uint32_t>(biased + carry) | sign};
}

// fadd and fsub of a zero and a normal value: the normal one (negated as
// the subtrahend), rounded. Two zeros take their sign from the rounding
// control: nothing.
[[gnu::always_inline]] inline Maybe<Unpacked> sumWithZero(Unpacked a, Unpacked b, bool negateB,
                                                          Precision precision, Rounding rounding,
                                                          InexactFlag& inexact) {
  const bool aZero = isZero(a);
  if (!(aZero ? isNormal(b) : isZero(b) && isNormal(a))) return {};
  const Unpacked v = aZero ? Unpacked{b.significand, b.signExponent ^ (negateB ? kSignBit : 0)} : a;
  return roundNormal(v.sign(), static_cast<std::int32_t>(v.exponent()), v.significand, 0,
                     significandBits(precision), rounding, inexact);
}

// fadd (negateB false) and fsub (true) of two normal values less than 2^64
// apart, where the exact sum fits 128 bits. The sum waits on its operands
// in a filter's recurrence: which is larger and whether the signs differ
// are branches, which the processor guesses well there and then need not
// wait for, unlike a choice by masks.
[[gnu::always_inline]] inline Maybe<Unpacked> sum(Unpacked a, Unpacked b, bool negateB,
                                                  Precision precision, Rounding rounding,
                                                  InexactFlag& inexact) {
  if (!isNormal(a) || !isNormal(b)) return {};
  const std::uint32_t ea = a.exponent();
  const std::uint32_t eb = b.exponent();
  const bool differ = (((a.signExponent ^ b.signExponent) >> 31) ^ negateB) != 0;
  // The larger magnitude to big, the other to small.
  const Uint128 keyA = Uint128{ea} << 64 | a.significand;
  const Uint128 keyB = Uint128{eb} << 64 | b.significand;
  const bool aLarger = keyA >= keyB;
  const std::uint64_t big = aLarger ? a.significand : b.significand;
  const std::uint64_t small = aLarger ? b.significand : a.significand;
  const std::uint32_t bigExponent = aLarger ? ea : eb;
  const std::uint32_t distance = aLarger ? ea - eb : eb - ea;
  if (distance >= 64) return {};
  // big:0 and small shifted right into two words: exact.
  const std::uint64_t smallHigh = small >> distance;
  const std::uint64_t smallLow = (small << (63 - distance)) << 1;
  std::uint64_t high;
  std::uint64_t low;
  int biased;
  if (!differ) {
    // A carry out moves the sum one place right (the last bit of smallLow
    // is always clear, so nothing drops off). Chosen by masks: a carry
    // comes at random, and the masks cost less than a missed guess.
    std::uint64_t plus;
    const std::uint64_t carry = __builtin_add_overflow(big, smallHigh, &plus);
    high = plus >> carry | carry << 63;
    low = smallLow >> carry | (plus << 63 & (0 - carry));
    biased = static_cast<int>(bigExponent + carry);
  } else {
    // big >= small: no borrow out. A difference below 2^64 (the operands
    // within a unit of each other) is left to the complete operation.
    const std::uint64_t minusLow = 0 - smallLow;
    const std::uint64_t minusHigh = big - smallHigh - (smallLow != 0);
    if (minusHigh == 0) return {};
    const int zeros = std::countl_zero(minusHigh);
    high = minusHigh << zeros | (minusLow >> 1) >> (63 - zeros);
    low = minusLow << zeros;
    biased = static_cast<int>(bigExponent) - zeros;
  }
  return roundNormal(a.sign() ^ (differ && !aLarger ? kSignBit : 0), biased, high, low,
                     significandBits(precision), rounding, inexact);
}

// fmul of two normal values.
[[gnu::always_inline]] inline Maybe<Unpacked> product(Unpacked a, Unpacked b, Precision precision,
                                                      Rounding rounding, InexactFlag& inexact) {
  if (!isNormal(a) || !isNormal(b)) return {};
  const Uint128 exact = Uint128{a.significand} * b.significand;
  // The product of two significands in [1, 2) lies in [1, 4).
  const auto high = static_cast<std::uint64_t>(exact >> 64);
  const auto low = static_cast<std::uint64_t>(exact);
  const std::uint64_t below = (high >> 63) ^ 1;
  // One place up or none, in 64-bit parts: a 128-bit shift by a variable
  // count would also handle counts from 64 on, with two conditional moves.
  const int biased =
      static_cast<int>(a.exponent() + b.exponent()) - kFloat80Bias + 1 - static_cast<int>(below);
  return roundNormal((a.signExponent ^ b.signExponent) & kSignBit, biased,
                     high << below | (low >> 63 & below), low << below, significandBits(precision),
                     rounding, inexact);
}

// The bits of a float or a double.
template <typename F>
[[gnu::always_inline]] inline std::uint64_t bitsOf(F v) {
  return bitCast<std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>>(v);
}

[[gnu::always_inline]] inline double doubleOf(std::uint64_t bits) { return bitCast<double>(bits); }

// A float or a double as the 80-bit value it loads as, where that raises
// nothing and the value is a normal number.
template <typename F>
[[gnu::always_inline]] inline Maybe<Unpacked> fromNormal(F v) {
  constexpr int kFieldBits = std::numeric_limits<F>::digits - 1;
  constexpr int kSignShift = sizeof(F) * 8 - 1;
  constexpr unsigned kExponentAllOnes = (1u << (kSignShift - kFieldBits)) - 1;
  const std::uint64_t bits = bitsOf(v);
  const auto biased = static_cast<unsigned>(bits >> kFieldBits) & kExponentAllOnes;
  if (biased - 1 >= kExponentAllOnes - 1) return {};
  const std::uint64_t field = bits & ((std::uint64_t{1} << kFieldBits) - 1);
  return Unpacked{kIntegerBit | field << (63 - kFieldBits),
                  (biased - (kExponentAllOnes >> 1) + kFloat80Bias) |
                      static_cast<std::uint32_t>(bits >> kSignShift) << 31};
}

// fld m64fp of a normal number or a zero.
[[gnu::always_inline]] inline Maybe<Unpacked> loadDouble(double v) {
  if (const auto normal = fromNormal(v)) return normal;
  const std::uint64_t bits = bitsOf(v);
  if ((bits << 1) == 0) return Unpacked{0, static_cast<std::uint32_t>(bits >> 63) << 31};
  return {};
}

// fild: always exact, never raises anything. Samples' signs are
// unpredictable, so nothing here branches on one (nor below).
[[gnu::always_inline]] inline Unpacked loadInteger(std::int64_t v) {
  const std::uint64_t negative = static_cast<std::uint64_t>(v) >> 63;
  const std::uint64_t sign = 0 - negative;
  return fromMagnitude(static_cast<std::uint32_t>(negative) << 31,
                       (static_cast<std::uint64_t>(v) ^ sign) - sign);
}

// A normal value rounded to a double's 53 bits as fst m64fp rounds it,
// where the result is a normal double: the value fld m64fp loads back.
[[gnu::always_inline]] inline Maybe<Unpacked> roundedToDouble(Unpacked v, Rounding rounding,
                                                              InexactFlag& inexact) {
  if (!isNormal(v)) return {};
  const int exponent = static_cast<int>(v.exponent()) - kFloat80Bias;
  // Up to 1022 so that rounding cannot overflow.
  if (exponent < -1022 || exponent > 1022) return {};
  constexpr std::uint64_t kUnit = std::uint64_t{1} << 11;
  const std::uint64_t rest = v.significand << 53;
  const bool away = roundsAway((v.significand & kUnit) != 0, rest, v.negative(), rounding);
  std::uint64_t significand;
  const bool carry =
      __builtin_add_overflow(v.significand & (0 - kUnit), std::uint64_t{away} << 11, &significand);
  inexact.raise(rest != 0);
  return Unpacked{significand | std::uint64_t{carry} << 63, (v.exponent() + carry) | v.sign()};
}

// A zero, or a value roundedToDouble gave, as a double.
[[gnu::always_inline]] inline double asDouble(Unpacked r) {
  const std::uint64_t sign = std::uint64_t{r.sign()} << 32;
  if (isZero(r)) return doubleOf(sign);
  const std::uint64_t biased = r.exponent() - kFloat80Bias + 1023;
  return doubleOf(sign | biased << 52 | ((r.significand >> 11) & ((std::uint64_t{1} << 52) - 1)));
}

// fst m64fp of a normal value whose result is a normal double, or of a zero.
[[gnu::always_inline]] inline Maybe<double> storeDouble(Unpacked v, Rounding rounding,
                                                        InexactFlag& inexact) {
  if (isZero(v)) return asDouble(v);
  const auto r = roundedToDouble(v, rounding, inexact);
  if (!r) return {};
  return asDouble(*r);
}

// A normal value below 2^63 in magnitude rounded to a whole number: the
// magnitude, and the bits cut off as for roundsAway.
struct Whole {
  std::uint64_t magnitude;
  std::uint64_t rest;
};

[[gnu::always_inline]] inline Whole roundToWhole(Unpacked v, int exponent, Rounding rounding) {
  std::uint64_t kept = 0;
  // Below 1/2 only whether anything is there matters.
  std::uint64_t rest = exponent == -1 ? v.significand : 1;
  if (exponent >= 0) {
    kept = v.significand >> (63 - exponent);
    rest = v.significand << (exponent + 1);
  }
  return {kept + roundsAway(kept & 1, rest, v.negative(), rounding), rest};
}

// fistp of a normal value or a zero whose rounded value fits `bits` bits.
[[gnu::always_inline]] inline Maybe<std::int64_t> toInteger(Unpacked v, int bits, Rounding rounding,
                                                            InexactFlag& inexact) {
  if (isZero(v)) return 0;
  if (!isNormal(v)) return {};
  const int exponent = static_cast<int>(v.exponent()) - kFloat80Bias;
  if (exponent >= 63) return {};
  const Whole w = roundToWhole(v, exponent, rounding);
  const std::uint64_t limit = std::uint64_t{1} << (bits - 1);
  if (w.magnitude > limit - 1 + v.negative()) return {};
  inexact.raise(w.rest != 0);
  const std::uint64_t sign = 0 - std::uint64_t{v.negative()};
  return static_cast<std::int64_t>((w.magnitude ^ sign) - sign);
}

// frndint of a normal value.
[[gnu::always_inline]] inline Maybe<Unpacked> roundToInteger(Unpacked v, Rounding rounding,
                                                             InexactFlag& inexact) {
  if (!isNormal(v)) return {};
  const int exponent = static_cast<int>(v.exponent()) - kFloat80Bias;
  if (exponent >= 63) return v;
  const Whole w = roundToWhole(v, exponent, rounding);
  inexact.raise(w.rest != 0);
  return fromMagnitude(v.sign(), w.magnitude);
}

// frndint of a normal value, then fistp m32int of the result, where that
// fits: the integer comes from the rounding's magnitude, not from the
// result taken apart again.
[[gnu::always_inline]] inline Maybe<Unpacked> roundToInt32(Unpacked v, Rounding rounding,
                                                           InexactFlag& inexact,
                                                           std::int32_t& asInt) {
  if (!isNormal(v)) return {};
  const int exponent = static_cast<int>(v.exponent()) - kFloat80Bias;
  if (exponent >= 31) return {};
  const Whole w = roundToWhole(v, exponent, rounding);
  if (w.magnitude > (std::uint64_t{1} << 31) - 1 + v.negative()) return {};
  inexact.raise(w.rest != 0);
  const std::uint64_t sign = 0 - std::uint64_t{v.negative()};
  asInt = static_cast<std::int32_t>((w.magnitude ^ sign) - sign);
  return fromMagnitude(v.sign(), w.magnitude);
}

// fadd of two whole numbers loaded with fild whose exact sum is given:
// that sum rounded to the precision.
[[gnu::always_inline]] inline Unpacked wholeRounded(std::int64_t sum, Precision precision,
                                                    Rounding rounding, InexactFlag& inexact) {
  const Unpacked exact = loadInteger(sum);
  // A zero sum of two numbers is +0 under both render controls.
  if (precision == Precision::Extended || isZero(exact)) return exact;
  return *roundNormal(exact.sign(), static_cast<std::int32_t>(exact.exponent()), exact.significand,
                      0, significandBits(precision), rounding, inexact);
}

// Whether a result converted to an integer is rounded to nearest (the
// render control with a 64-bit significand) or toward zero (the one with 24
// bits); nothing under any other control.
[[gnu::always_inline]] inline Maybe<bool> roundsToNearest(Precision precision, Rounding rounding) {
  if (precision == Precision::Extended && rounding == Rounding::NearestEven) return true;
  if (precision == Precision::Single && rounding == Rounding::TowardZero) return false;
  return {};
}

// The largest magnitude, as a power of two, of a sum or product converted
// by the two operations below. Truncating, the result rounded to 24 bits
// toward zero has the same whole part (it lies below 2^23). To nearest, the
// result rounded to 64 bits (to 2^-35 or finer) rounds to the same integer
// unless it lies within 2^-32 of a half.
[[gnu::always_inline]] inline int wholeLimit(bool nearest) { return nearest ? 28 : 22; }

// A two's-complement 128-bit number, a value below 2^wholeLimit in magnitude
// times 2^96, as an integer; nothing within 2^-32 of a half to nearest. The
// precision flag is the fraction's: if either rounding of the operation is
// inexact, the exact result has a fraction.
[[gnu::always_inline]] inline Maybe<std::int32_t> wholeOfFixedPoint(Uint128 scaled, bool nearest,
                                                                    InexactFlag& inexact) {
  const auto high = static_cast<std::int64_t>(scaled >> 64);
  const auto fractionTop = static_cast<std::uint32_t>(high);
  const bool fraction = (fractionTop | static_cast<std::uint64_t>(scaled)) != 0;
  std::int64_t whole = high >> 32;  // the floor
  if (nearest) {
    if ((fractionTop + 1) >> 1 == 0x40000000u) return {};
    whole = (high + 0x80000000) >> 32;
  } else {
    whole += (high < 0) & fraction;
  }
  inexact.raise(fraction);
  return static_cast<std::int32_t>(whole);
}

// magnitude with the sign, two's complement.
[[gnu::always_inline]] inline Uint128 signedAs(Uint128 magnitude, bool negative) {
  const Uint128 mask = 0 - Uint128{negative};
  return (magnitude ^ mask) - mask;
}

// significand << shift for a shift below 64, in 128 bits.
[[gnu::always_inline]] inline Uint128 shiftedUp(Uint128 significand, int shift) {
  const auto high = static_cast<std::uint64_t>(significand >> 64);
  const auto low = static_cast<std::uint64_t>(significand);
  return Uint128{high << shift | (low >> 1) >> (63 - shift)} << 64 | (low << shift);
}

// fild n, fadd x, fistp m32int in one: x + n as an integer, for a normal x
// and a whole number n below 2^wholeLimit in magnitude, x not below 2^-33.
// The sum is exact in a 128-bit fixed point with 96 bits after the point.
[[gnu::always_inline]] inline Maybe<std::int32_t> wholeOfSum(Unpacked x, std::int32_t n,
                                                             Precision precision, Rounding rounding,
                                                             InexactFlag& inexact) {
  const auto nearest = roundsToNearest(precision, rounding);
  if (!nearest || !isNormal(x)) return {};
  const int limit = wholeLimit(*nearest);
  const int shift = static_cast<int>(x.exponent()) - kFloat80Bias + 33;  // x times 2^96
  if (static_cast<unsigned>(shift) >= static_cast<unsigned>(limit + 33) ||
      static_cast<std::uint32_t>(n) + (1u << limit) >= (2u << limit))
    return {};
  const Uint128 scaled = signedAs(shiftedUp(x.significand, shift), x.negative()) +
                         (Uint128{static_cast<std::uint64_t>(n)} << 96);
  return wholeOfFixedPoint(scaled, *nearest, inexact);
}

// fild n, fmul y, fistp m32int in one: n times y as an integer, for n
// below 2^16 in magnitude and a normal y from 2^-33 to below
// 2^(wholeLimit - 16). The product is exact in the same fixed point.
[[gnu::always_inline]] inline Maybe<std::int32_t> wholeOfProduct(std::int32_t n, Unpacked y,
                                                                 Precision precision,
                                                                 Rounding rounding,
                                                                 InexactFlag& inexact) {
  const auto nearest = roundsToNearest(precision, rounding);
  if (!nearest || !isNormal(y)) return {};
  const int limit = wholeLimit(*nearest);
  const int shift = static_cast<int>(y.exponent()) - kFloat80Bias + 33;
  if (static_cast<unsigned>(shift) >= static_cast<unsigned>(limit + 17) ||
      static_cast<std::uint32_t>(n) + (1u << 16) >= (2u << 16))
    return {};
  const std::uint64_t sign = 0 - std::uint64_t{static_cast<std::uint32_t>(n) >> 31};
  const std::uint64_t magnitude =
      (static_cast<std::uint64_t>(static_cast<std::int64_t>(n)) ^ sign) - sign;
  const Uint128 scaled = shiftedUp(Uint128{y.significand} * magnitude, shift);
  return wholeOfFixedPoint(signedAs(scaled, (sign & 1) != y.negative()), *nearest, inexact);
}

}  // namespace vortsg::float80::fast
