// Behaviours of the x87 unit that results depend on, checked on the software
// unit everywhere and, where there is one, on the real unit too, so every
// expectation here is the hardware's.
#include "float80/soft_x87.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#if defined(__x86_64__)
#include "x87_hardware.h"
#endif

namespace vortsg {
namespace {

using namespace x87flag;

// Takes the sign and exponent first, the reverse of Float80's member order, so each table entry
// reads like a hex dump of the encoding.
constexpr Float80 X(std::uint16_t signExponent, std::uint64_t significand) {
  return {significand, signExponent};
}

constexpr std::uint64_t kHigh = kIntegerBit;
constexpr Float80 kZero = X(0x0000, 0);
constexpr Float80 kNegativeZero = X(0x8000, 0);
constexpr Float80 kOne = X(0x3FFF, kHigh);
constexpr Float80 kMinusOne = X(0xBFFF, kHigh);
constexpr Float80 kTwo = X(0x4000, kHigh);
constexpr Float80 kThree = X(0x4000, 0xC000000000000000);
constexpr Float80 kHalf = X(0x3FFE, kHigh);
constexpr Float80 kMax = X(0x7FFE, ~std::uint64_t{0});
constexpr Float80 kMinNormal = X(0x0001, kHigh);
constexpr Float80 kMinDenormal = X(0x0000, 1);
constexpr Float80 kInfinity = X(0x7FFF, kHigh);
constexpr Float80 kMinusInfinity = X(0xFFFF, kHigh);
constexpr Float80 kQuiet1 = X(0x7FFF, 0xC000000000000001);
// The quiet bit (bit 62) is clear and bit 61 is set; quieting sets bit 62 and gives
// 0xE000000000000000, which is larger than kQuiet1's 0xC000000000000001.
constexpr Float80 kSignalling = X(0x7FFF, 0xA000000000000000);  // larger once quiet
// A nonzero exponent with the integer bit clear: an unnormal, which the unit treats as an
// unsupported operand.
constexpr Float80 kUnnormal = X(0x3FFF, 0x4000000000000000);

constexpr auto kPC24 = Precision::Single;
constexpr auto kPC53 = Precision::Double;
constexpr auto kPC64 = Precision::Extended;
constexpr auto kNear = Rounding::NearestEven;
constexpr auto kDown = Rounding::Down;
constexpr auto kUp = Rounding::Up;
constexpr auto kChop = Rounding::TowardZero;

// Each typed test runs once for each unit listed in Units, with the same expectations for both.
template <typename Unit>
class X87Behaviour : public ::testing::Test {
 protected:
  // Sets the control word and clears the flags before each case, so the flags checked afterwards
  // are only that case's own.
  Unit& in(Precision p, Rounding r) {
    unit.setControlWord(makeControlWord(p, r));
    unit.clearFlags();
    return unit;
  }
  Unit unit;
};

#if defined(__x86_64__)
using Units = ::testing::Types<SoftX87, HardwareX87>;
#else
using Units = ::testing::Types<SoftX87>;
#endif

class UnitNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    // Labels the typed instances so a failure shows which unit gave it.
    return std::is_same_v<T, SoftX87> ? "Software" : "Hardware";
  }
};

TYPED_TEST_SUITE(X87Behaviour, Units, UnitNames);

// Prints the encoding as "ssss:significand" in hex. Comparing these strings checks every bit, so
// +0 against -0 and differing NaN payloads count as mismatches, and a failure shows both
// encodings.
std::string hex(Float80 v) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", v.signExponent,
                static_cast<unsigned long long>(v.significand));
  return text;
}

struct Arithmetic {
  const char* what;
  char op;
  Precision precision;
  Rounding rounding;
  Float80 a;
  Float80 b;
  Float80 result;
  std::uint16_t flags;
};

// Any op other than '+', '-' or '*' divides.
template <typename Unit>
Float80 apply(Unit& u, char op, Float80 a, Float80 b) {
  switch (op) {
    case '+':
      return u.add(a, b);
    case '-':
      return u.sub(a, b);
    case '*':
      return u.mul(a, b);
    default:
      return u.div(a, b);
  }
}

// Precision control narrows only the significand: in "24 bits, 80-bit range" the exponents give
// 0x017F + 0x3ED3 - 0x3FFF = 0x0053, far below the float range, and the result is exact.
TYPED_TEST(X87Behaviour, ArithmeticRoundsTheSignificandAndKeepsTheWideExponentRange) {
  // Worked cases: 1/3 rounds up to ...AAB because the dropped bits 1010... exceed half. In "tiny
  // only before rounding" the 25 leading ones tie at 24 bits, and round to even gives exactly the
  // smallest normal, so underflow stays clear. An exact subnormal raises nothing. A
  // pseudo-denormal reads as exponent 1. Between NaNs the larger significand wins, or the positive
  // one on a tie. An unnormal gives the indefinite even against a NaN.
  const Arithmetic cases[] = {
      {"1/3 nearest", '/', kPC64, kNear, kOne, kThree, X(0x3FFD, 0xAAAAAAAAAAAAAAAB), kPrecision},
      {"1/3 chopped", '/', kPC64, kChop, kOne, kThree, X(0x3FFD, 0xAAAAAAAAAAAAAAAA), kPrecision},
      {"1/3 to 53 bits", '/', kPC53, kNear, kOne, kThree, X(0x3FFD, 0xAAAAAAAAAAAAA800),
       kPrecision},
      {"1/3 to 24 bits", '/', kPC24, kNear, kOne, kThree, X(0x3FFD, 0xAAAAAB0000000000),
       kPrecision},
      {"a zero term still rounds", '+', kPC24, kNear, X(0x3FFF, ~std::uint64_t{0}), kZero, kTwo,
       kPrecision},
      {"24 bits, 80-bit range", '*', kPC24, kNear, X(0x017F, kHigh), X(0x3ED3, kHigh),
       X(0x0053, kHigh), 0},
      {"exact subnormal", '*', kPC64, kNear, kMinNormal, kHalf, X(0x0000, 0x4000000000000000), 0},
      {"subnormal tie to zero", '*', kPC64, kNear, kMinDenormal, kHalf, kZero,
       kDenormal | kUnderflow | kPrecision},
      {"subnormal rounded up", '*', kPC64, kUp, kMinDenormal, kHalf, kMinDenormal,
       kDenormal | kUnderflow | kPrecision},
      {"tiny only before rounding", '*', kPC24, kNear, X(0x0001, 0xFFFFFF8000000000), kHalf,
       kMinNormal, kPrecision},
      {"overflow to infinity", '*', kPC64, kNear, kMax, kTwo, kInfinity, kOverflow | kPrecision},
      {"overflow chopped", '*', kPC64, kChop, kMax, kTwo, kMax, kOverflow | kPrecision},
      {"overflow chopped to 24 bits", '*', kPC24, kChop, kMax, kTwo, X(0x7FFE, 0xFFFFFF0000000000),
       kOverflow | kPrecision},
      {"negative overflow rounded up", '*', kPC64, kUp, SoftX87::negate(kMax), kTwo,
       SoftX87::negate(kMax), kOverflow | kPrecision},
      {"x - x", '-', kPC64, kNear, kOne, kOne, kZero, 0},
      {"x - x rounding down", '-', kPC64, kDown, kOne, kOne, kNegativeZero, 0},
      {"-0 + -0", '+', kPC64, kNear, kNegativeZero, kNegativeZero, kNegativeZero, 0},
      {"-0 + +0", '+', kPC64, kNear, kNegativeZero, kZero, kZero, 0},
      {"-0 + +0 rounding down", '+', kPC64, kDown, kNegativeZero, kZero, kNegativeZero, 0},
      {"denormal operand", '+', kPC64, kNear, kMinDenormal, kZero, kMinDenormal, kDenormal},
      {"pseudo-denormal", '+', kPC64, kNear, X(0x0000, kHigh | 1), kZero, X(0x0001, kHigh | 1),
       kDenormal},
      {"division by zero", '/', kPC64, kNear, kMinusOne, kZero, kMinusInfinity, kZeroDivide},
      {"division by zero outranks denormal", '/', kPC64, kNear, kMinDenormal, kZero, kInfinity,
       kZeroDivide},
      {"0/0", '/', kPC64, kNear, kZero, kZero, kRealIndefinite, kInvalid},
      {"inf - inf", '-', kPC64, kNear, kInfinity, kInfinity, kRealIndefinite, kInvalid},
      {"0 * inf", '*', kPC64, kNear, kZero, kMinusInfinity, kRealIndefinite, kInvalid},
      {"the larger NaN", '+', kPC64, kNear, kQuiet1, X(0xFFFF, 0xC000000000000002),
       X(0xFFFF, 0xC000000000000002), 0},
      {"equal NaNs: the positive", '+', kPC64, kNear, X(0xFFFF, 0xC000000000000001), kQuiet1,
       kQuiet1, 0},
      {"quiet beats signalling", '*', kPC64, kNear, kSignalling, kQuiet1, kQuiet1, kInvalid},
      {"signalling made quiet", '*', kPC64, kNear, kOne, kSignalling, X(0x7FFF, 0xE000000000000000),
       kInvalid},
      {"a NaN subtrahend keeps its sign", '-', kPC64, kNear, kOne, X(0xFFFF, 0xC000000000000001),
       X(0xFFFF, 0xC000000000000001), 0},
      {"NaN outranks denormal", '+', kPC64, kNear, kMinDenormal, kQuiet1, kQuiet1, 0},
      {"unsupported outranks NaN", '+', kPC64, kNear, kQuiet1, kUnnormal, kRealIndefinite,
       kInvalid},
  };
  for (const Arithmetic& c : cases) {
    // Every case is set up from a fresh control word with cleared flags, so each one sees only the
    // flags it raises itself.
    auto& u = this->in(c.precision, c.rounding);
    EXPECT_EQ(hex(apply(u, c.op, c.a, c.b)), hex(c.result)) << c.what;
    EXPECT_EQ(u.flags(), c.flags) << c.what;
  }
}

TYPED_TEST(X87Behaviour, AMemoryOperandIsNotLoadedFirst) {
  // A double signalling NaN competes unquieted: the register's quiet NaN wins,
  // where a load first would quiet it and its larger significand would win.
  const double signalling = std::bit_cast<double>(std::uint64_t{0x7FF0000000000001});
  const Float80 quiet = X(0x7FFF, 0xC000000000000000);
  auto& u = this->in(kPC64, kNear);
  EXPECT_EQ(hex(u.add(quiet, signalling)), hex(quiet));
  EXPECT_EQ(u.flags(), kInvalid);
  // After fromDouble the NaN is already quiet and its payload bit lands at bit 11:
  // 0x8000000000000000 | quiet bit | 0x800 = 0xC000000000000800, larger than the register's NaN.
  EXPECT_EQ(hex(u.add(quiet, u.fromDouble(signalling))), hex(X(0x7FFF, 0xC000000000000800)));

  // A subnormal double raises the denormal flag only where a number would.
  const double subnormal = std::numeric_limits<double>::denorm_min();
  u.clearFlags();
  // A NaN operand decides the result, so the subnormal raises no denormal flag.
  u.mul(quiet, subnormal);
  EXPECT_EQ(u.flags(), 0);
  // The double's 2^-1074 normalizes to a biased exponent of 0x3FFF - 1074 = 0x3BCD.
  EXPECT_EQ(hex(u.mul(kOne, subnormal)), hex(X(0x3BCD, kHigh)));
  EXPECT_EQ(u.flags(), kDenormal);
  u.clearFlags();
  // With the integer first, the integer is the minuend: 3 - 1 = 2.
  EXPECT_EQ(hex(u.sub(std::int32_t{3}, kOne)), hex(kTwo));                             // fisubr
  EXPECT_EQ(hex(u.div(std::int16_t{1}, kThree)), hex(X(0x3FFD, 0xAAAAAAAAAAAAAAAB)));  // fidivr
  // Only the rounding of 1/3 raised a flag after the clear; 3 - 1 is exact.
  EXPECT_EQ(u.flags(), kPrecision);
}

TYPED_TEST(X87Behaviour, StoresRoundAgainWhereTheFormatNarrows) {
  // 1 + 2^-24 + 2^-60: 53 bits keep 1 + 2^-24, a tie that the float store
  // then rounds to even, down to 1; 64 bits keep it all and the store rounds up.
  const Float80 a = X(0x3FFF, 0x8000008000000000);
  // Biased exponent 0x3FFF - 60, that is 2^-60; a's bit 39 is 2^-24.
  const Float80 b = X(0x3FC3, kHigh);
  auto& u = this->in(kPC53, kNear);
  EXPECT_EQ(u.toFloat(u.add(a, b)), 1.0f);
  auto& wide = this->in(kPC64, kNear);
  // The 64-bit sum keeps the 2^-60 part, which puts the float store above the tie, so it rounds up
  // to 1 + 2^-23.
  EXPECT_EQ(wide.toFloat(wide.add(a, b)), std::nextafter(1.0f, 2.0f));
}

struct Store {
  const char* what;
  Rounding rounding;
  Float80 value;
  std::uint32_t single;
  std::uint16_t flags;
};

TYPED_TEST(X87Behaviour, FloatStoresFollowTheRoundingControl) {
  // The exponent is 0x3FFF - 127 with every significand bit set: just below 2^-126, the smallest
  // normal float.
  const Float80 justBelowMinNormal = X(0x3F80, ~std::uint64_t{0});
  // Nearest rounds up to exactly 2^-126, so there is no underflow; chopping leaves a subnormal and
  // flags it. 0x3F6A is 2^-149, the smallest float subnormal, held exactly. 0x407F is 2^128, one
  // past the float range. The signalling NaN keeps its bit 61 as float bit 21 and gains the quiet
  // bit: 0x7FE00000.
  const Store cases[] = {
      {"tiny only before rounding", kNear, justBelowMinNormal, 0x00800000, kPrecision},
      {"tiny after rounding", kChop, justBelowMinNormal, 0x007FFFFF, kUnderflow | kPrecision},
      {"exact subnormal", kNear, X(0x3F6A, kHigh), 0x00000001, 0},
      {"80-bit denormal", kUp, kMinDenormal, 0x00000001, kUnderflow | kPrecision},
      {"overflow", kNear, X(0x407F, kHigh), 0x7F800000, kOverflow | kPrecision},
      {"overflow chopped", kChop, X(0x407F, kHigh), 0x7F7FFFFF, kOverflow | kPrecision},
      {"signalling NaN", kNear, kSignalling, 0x7FE00000, kInvalid},
      {"unsupported", kNear, kUnnormal, 0xFFC00000, kInvalid},
      {"negative zero", kNear, kNegativeZero, 0x80000000, 0},
  };
  for (const Store& c : cases) {
    auto& u = this->in(kPC64, c.rounding);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(u.toFloat(c.value)), c.single) << c.what;
    EXPECT_EQ(u.flags(), c.flags) << c.what;
  }
  auto& u = this->in(kPC24, kNear);
  // An unsupported encoding stores as the double indefinite and raises invalid.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(u.toDouble(kUnnormal)), 0xFFF8000000000000);
  // Bit 10 is 2^-53, half a double ulp above 1; the tie goes to even, 1.0, although the precision
  // control is 24 bits.
  EXPECT_EQ(u.toDouble(X(0x3FFF, 0x8000000000000400)), 1.0);  // precision control is no matter
  // Invalid comes from the unnormal store and precision from the rounded one; flags accumulate
  // between the two.
  EXPECT_EQ(u.flags(), kInvalid | kPrecision);
}

struct ToInteger {
  const char* what;
  Rounding rounding;
  Float80 value;
  std::int64_t result;
  std::uint16_t flags;
};

TYPED_TEST(X87Behaviour, FistpRoundsAndGivesTheIndefiniteOutOfRange) {
  // The integer indefinite is the most negative value, so the cases at -2^31 give the same bits
  // and only their flags differ.
  constexpr std::int32_t kIndefinite = std::numeric_limits<std::int32_t>::min();
  const Float80 twoAndAHalf = X(0x4000, 0xA000000000000000);
  const Float80 minusTwoAndAHalf = X(0xC000, 0xA000000000000000);
  // Nearest ties 2^31 - 0.5 to the even 2^31, which is then out of range: invalid, with no
  // precision flag. Chopping gives 2^31 - 1, in range, and only inexact.
  const Float80 maxPlusHalf = X(0x401D, 0xFFFFFFFF00000000);      // 2^31 - 0.5
  // Nearest gives -2^31, which is in range; rounding down gives -2^31 - 1, which is out of range.
  const Float80 minMinusQuarter = X(0xC01E, 0x8000000040000000);  // -2^31 - 0.25
  const ToInteger cases[] = {
      {"2.5 nearest", kNear, twoAndAHalf, 2, kPrecision},
      {"2.5 up", kUp, twoAndAHalf, 3, kPrecision},
      {"-2.5 nearest", kNear, minusTwoAndAHalf, -2, kPrecision},
      {"-2.5 down", kDown, minusTwoAndAHalf, -3, kPrecision},
      {"-2.5 chopped", kChop, minusTwoAndAHalf, -2, kPrecision},
      {"judged after rounding", kNear, maxPlusHalf, kIndefinite, kInvalid},
      {"in range chopped", kChop, maxPlusHalf, 2147483647, kPrecision},
      {"the minimum", kNear, minMinusQuarter, kIndefinite, kPrecision},
      {"below the minimum", kDown, minMinusQuarter, kIndefinite, kInvalid},
      {"NaN", kNear, kQuiet1, kIndefinite, kInvalid},
      {"infinity", kNear, kInfinity, kIndefinite, kInvalid},
      {"denormal", kUp, kMinDenormal, 1, kPrecision},
  };
  for (const ToInteger& c : cases) {
    // A 24-bit precision control has no effect on integer stores.
    auto& u = this->in(kPC24, c.rounding);
    EXPECT_EQ(u.toInt32(c.value), c.result) << c.what;
    EXPECT_EQ(u.flags(), c.flags) << c.what;
  }
  auto& u = this->in(kPC64, kNear);
  // 0xC03E with the integer bit alone is exactly -2^63, which is in range and exact, so no flag is
  // raised.
  EXPECT_EQ(u.toInt64(X(0xC03E, kHigh)), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(u.flags(), 0);
  EXPECT_EQ(u.toInt64(X(0x403E, kHigh)), std::numeric_limits<std::int64_t>::min());
  // 0x400D with 16 leading ones is 32767.5; nearest ties to the even 32768, which is past the
  // int16 range, so the result is the indefinite.
  EXPECT_EQ(u.toInt16(X(0x400D, 0xFFFF000000000000)), std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(u.flags(), kInvalid);
}

TYPED_TEST(X87Behaviour, LoadsAreExact) {
  // Under 24-bit precision and chopping, integer and double loads still come in unrounded.
  auto& u = this->in(kPC24, kChop);
  EXPECT_EQ(hex(u.fromInt64(std::numeric_limits<std::int64_t>::min())), hex(X(0xC03E, kHigh)));
  EXPECT_EQ(hex(u.fromInt64(std::numeric_limits<std::int64_t>::max())),
            hex(X(0x403D, ~std::uint64_t{0} << 1)));
  EXPECT_EQ(hex(u.fromInt16(-1)), hex(kMinusOne));
  EXPECT_EQ(hex(u.fromInt32(0)), hex(kZero));
  EXPECT_EQ(hex(u.fromDouble(-0.0)), hex(kNegativeZero));
  EXPECT_EQ(u.flags(), 0);
  // A subnormal float normalizes exactly (2^-149 at 0x3F6A) and raises the denormal flag.
  EXPECT_EQ(hex(u.fromFloat(std::numeric_limits<float>::denorm_min())), hex(X(0x3F6A, kHigh)));
  EXPECT_EQ(u.flags(), kDenormal);
  // The float's fraction bit 0 lands at significand bit 40 (0x10000000000); the load also sets the
  // quiet bit and raises invalid.
  EXPECT_EQ(hex(u.fromFloat(std::bit_cast<float>(0x7F800001u))),
            hex(X(0x7FFF, 0xC000010000000000)));
  // The denormal flag is still set from the previous load.
  EXPECT_EQ(u.flags(), kDenormal | kInvalid);
}

struct Comparison {
  const char* what;
  Float80 a;
  Float80 b;
  Ordering order;
  std::uint16_t fcomFlags;
  std::uint16_t fucomFlags;
};

// compare raises invalid for any NaN; compareQuiet raises it only for a signalling NaN or an
// unsupported operand. Zeros of either sign compare equal.
TYPED_TEST(X87Behaviour, ComparisonsSignalAsTheirKindSays) {
  const Comparison cases[] = {
      {"zeros", kZero, kNegativeZero, Ordering::Equal, 0, 0},
      {"negative values", kMinusInfinity, SoftX87::negate(kMax), Ordering::Less, 0, 0},
      {"denormal", kMinDenormal, kZero, Ordering::Greater, kDenormal, kDenormal},
      {"quiet NaN", kQuiet1, kOne, Ordering::Unordered, kInvalid, 0},
      {"signalling NaN", kOne, kSignalling, Ordering::Unordered, kInvalid, kInvalid},
      {"unsupported", kUnnormal, kOne, Ordering::Unordered, kInvalid, kInvalid},
  };
  for (const Comparison& c : cases) {
    auto& u = this->in(kPC64, kNear);
    EXPECT_EQ(u.compare(c.a, c.b), c.order) << c.what;
    EXPECT_EQ(u.flags(), c.fcomFlags) << c.what;
    // Cleared between the two calls, so compareQuiet's flags are not mixed with compare's.
    u.clearFlags();
    EXPECT_EQ(u.compareQuiet(c.a, c.b), c.order) << c.what;
    EXPECT_EQ(u.flags(), c.fucomFlags) << c.what;
  }
}

TYPED_TEST(X87Behaviour, FrndintIgnoresThePrecisionControl) {
  auto& u = this->in(kPC24, kNear);
  // 2^40 + 1.5 needs 41 bits: still rounded as an integer, to 2^40 + 2.
  EXPECT_EQ(hex(u.roundToInteger(X(0x4027, 0x8000000000C00000))),
            hex(X(0x4027, 0x8000000001000000)));
  // -0.25 rounds to a zero that keeps its sign.
  EXPECT_EQ(hex(u.roundToInteger(X(0xBFFD, kHigh))), hex(kNegativeZero));  // -0.25
  EXPECT_EQ(u.flags(), kPrecision);
  // The denormal operand adds its flag to the precision flag still set from the earlier calls.
  EXPECT_EQ(hex(u.roundToInteger(kMinDenormal)), hex(kZero));
  EXPECT_EQ(u.flags(), kDenormal | kPrecision);
}

TYPED_TEST(X87Behaviour, FlagsStickUntilCleared) {
  auto& u = this->in(kPC64, kNear);
  // Division by zero raises zero-divide, 1 + 1 is exact, and the conversion of infinity raises
  // invalid. Both flags stay set together.
  u.div(kOne, kZero);
  u.add(kOne, kOne);
  u.toInt32(kInfinity);
  EXPECT_EQ(u.flags(), kZeroDivide | kInvalid);
  u.clearFlags();
  EXPECT_EQ(u.flags(), 0);
}

TYPED_TEST(X87Behaviour, TheReservedPrecisionValueGivesSixtyFourBits) {
  // 1 + 2^-58 survives only a 64-bit significand.
  const Float80 a = X(0x3FFF, kHigh | 0x20);
  auto& u = this->unit;
  u.setControlWord(makeControlWord(kPC24, kNear));
  u.clearFlags();
  // Under 24-bit precision the product 1 + 2^-58 rounds to 1 and raises inexact.
  EXPECT_EQ(hex(u.mul(a, kOne)), hex(kOne));
  u.setControlWord(makeControlWord(kPC24, kNear) | 1 << kPrecisionShift);  // field value 1
  EXPECT_EQ(hex(u.mul(a, kOne)), hex(a));
  EXPECT_EQ(u.flags(), kPrecision);  // from the first only
}

// The controls renders run under take their own inline paths; the flags
// they raise sit with those of every other operation.
TYPED_TEST(X87Behaviour, InexactSticksUnderEveryControlUntilCleared) {
  // The biased exponent is 0x3FFF - 63, so the value is 1.5 times 2^-63, the 64-bit ulp of 1.
  // Adding it to 1 is inexact at every precision and in every rounding mode.
  const Float80 oneAndAHalfUlp = X(0x3FFF - 63, 0xC000000000000000);  // 1.5 * 2^-63
  for (const auto& [p, r] : {std::pair{kPC64, kNear}, {kPC24, kChop}, {kPC53, kUp}}) {
    SCOPED_TRACE(testing::Message() << "control word " << makeControlWord(p, r));
    auto& u = this->in(p, r);
    u.add(kOne, oneAndAHalfUlp);
    EXPECT_EQ(u.flags(), kPrecision);
    // 2 * 3 is exact and adds no flag.
    u.mul(kTwo, kThree);
    u.toInt32(kInfinity);
    EXPECT_EQ(u.flags(), kPrecision | kInvalid);
    u.clearFlags();
    u.mul(kTwo, kThree);
    EXPECT_EQ(u.flags(), 0);
  }
}

TYPED_TEST(X87Behaviour, ASumWithAZeroRoundsTheOtherOperand) {
  const Float80 a = X(0x3FFF, kHigh | 0x8000000000);  // 1 + 2^-24: 25 bits
  auto& u = this->in(kPC24, kChop);
  // Chopping 1 + 2^-24 to 24 bits gives 1, so the zero does not let the other operand skip
  // rounding.
  EXPECT_EQ(hex(u.add(a, kZero)), hex(kOne));
  // -0 - a is -a, chopped in the same way.
  EXPECT_EQ(hex(u.sub(kNegativeZero, a)), hex(kMinusOne));
  EXPECT_EQ(u.flags(), kPrecision);
  auto& wide = this->in(kPC64, kNear);
  EXPECT_EQ(hex(wide.sub(a, kZero)), hex(a));
  EXPECT_EQ(hex(wide.add(kNegativeZero, a)), hex(a));
  // Under round to nearest, +0 + -0 is +0.
  EXPECT_EQ(hex(wide.add(kZero, kNegativeZero)), hex(kZero));
  EXPECT_EQ(wide.flags(), 0);
}

// A double store that keeps its value gives the very value a load of the
// stored double would, and the store's own bits and flags.
TEST(SoftX87, ADoubleStoreKeepsWhatItsLoadGives) {
  const struct {
    const char* what;
    Float80 value;
    bool kept;
  } cases[] = {
      {"exact", kThree, true},
      {"rounded", X(0x3FFF, 0x8000000000000401), true},
      {"negative, rounded", X(0xBFFF, 0x80000000000007FF), true},
      {"rounding up into the next binade", X(0x3FFF, ~std::uint64_t{0}), true},
      {"the largest exponent kept", X(0x43FD, 0xC000000000000000), true},
      {"the smallest exponent kept", X(0x3C01, 0xC000000000000123), true},
      {"too large to keep", X(0x43FE, kHigh), false},
      {"subnormal as a double", X(0x3C00, kHigh), false},
      {"zero", kZero, false},
  };
  // The same cases run under a second control word; the 24-bit setting must not change a double
  // store.
  for (const auto control : {makeControlWord(kPC64, kNear), makeControlWord(kPC24, kChop)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", control " + std::to_string(control));
      // A separate unit gives the reference bits and flags from the plain double store.
      SoftX87 plain;
      plain.setControlWord(control);
      const double expected = plain.toDouble(float80::unpacked(c.value));
      SoftX87 u;
      u.setControlWord(control);
      double stored = 0.0;
      const auto kept = u.toDoubleKept(float80::unpacked(c.value), stored);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(stored), std::bit_cast<std::uint64_t>(expected));
      EXPECT_EQ(u.flags(), plain.flags());
      ASSERT_EQ(static_cast<bool>(kept), c.kept);
      // The kept value must match a fresh load of the stored double, bit for bit.
      if (kept) EXPECT_EQ(hex(float80::packed(*kept)), hex(SoftX87().fromDouble(stored)));
    }
  }
}

TEST(SoftX87, ControlWordCarriesPrecisionAndRounding) {
  SoftX87 u;
  // 0x037F is the x87 value after initialization: every exception masked, 64-bit precision and
  // round to nearest.
  EXPECT_EQ(u.controlWord(), 0x037F);  // as the unit starts
  u.setControlWord(makeControlWord(kPC24, kChop));
  EXPECT_EQ(u.precision(), kPC24);
  EXPECT_EQ(u.rounding(), kChop);
}

}  // namespace
}  // namespace vortsg
