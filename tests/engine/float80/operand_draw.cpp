#include "operand_draw.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace vortsg {

namespace {

constexpr int kMaxNormal = kFloat80MaxExponent - 1;
// The widths where rounding cuts: precision control, float, double.
constexpr int kCuts[] = {24, 53, 64};

}  // namespace

std::uint64_t OperandDraw::bits(int count) {
  return count >= 64 ? rng_() : rng_() & ((std::uint64_t{1} << count) - 1);
}

std::uint64_t OperandDraw::significand() {
  switch (below(6)) {
    case 0:  // the lowest bits decide: exactly half, just below or above, zero
    case 1: {
      const int keep = kCuts[below(3)] + static_cast<int>(below(3)) - 1;
      const int cut = 64 - std::min(keep, 64);
      if (cut == 0) return kIntegerBit | rng_();
      const std::uint64_t top = (kIntegerBit | rng_()) & ~((std::uint64_t{1} << cut) - 1);
      const std::uint64_t half = std::uint64_t{1} << (cut - 1);
      const std::uint64_t tails[] = {
          0, half, half - 1, half + 1, half | bits(cut - 1), (half << 1) - 1};
      return top | tails[below(6)];
    }
    case 2:  // long runs of ones carry all the way up when rounded
      return ~std::uint64_t{0} << below(64);
    case 3:  // few bits set
      return kIntegerBit | (std::uint64_t{1} << below(63)) |
             (below(2) ? std::uint64_t{1} << below(63) : 0);
    default:
      return kIntegerBit | rng_();
  }
}

std::uint16_t OperandDraw::exponentNear(int centre, int spread) {
  const int e = centre + static_cast<int>(below(2 * spread + 1)) - spread;
  return static_cast<std::uint16_t>(std::clamp(e, 1, kMaxNormal));
}

Float80 OperandDraw::finite(std::uint16_t biasedExponent) {
  return {significand(), static_cast<std::uint16_t>(biasedExponent | (below(2) ? 0x8000 : 0))};
}

Float80 OperandDraw::extended() {
  const std::uint16_t sign = below(2) ? 0x8000 : 0;
  const auto withSign = [sign](std::uint64_t s, int e) {
    return Float80{s, static_cast<std::uint16_t>(e | sign)};
  };
  const std::uint64_t pick = below(100);
  if (pick < 4) return withSign(0, 0);
  if (pick < 10) return withSign(significand() >> (1 + below(63)), 0);  // denormal
  if (pick < 11) return withSign(significand(), 0);                     // pseudo-denormal
  if (pick < 14) return withSign(kIntegerBit, kFloat80MaxExponent);     // infinity
  if (pick < 17) return withSign(kIntegerBit | kQuietBit | bits(62), kFloat80MaxExponent);
  if (pick < 19) return withSign(kIntegerBit | (bits(62) | 1), kFloat80MaxExponent);  // signalling
  if (pick < 20) return kRealIndefinite;
  if (pick < 21) {  // unnormal, pseudo-infinity, pseudo-NaN
    const std::uint64_t s = bits(63);
    return below(2) ? withSign(s, kFloat80MaxExponent)
                    : withSign(s, 1 + static_cast<int>(below(kMaxNormal)));
  }
  // Finite: the exponent ranges where something changes.
  switch (below(9)) {
    case 0:
      return finite(static_cast<std::uint16_t>(1 + below(kMaxNormal)));
    case 1:
      return finite(exponentNear(70, 70));  // bottom of the range
    case 2:
      return finite(exponentNear(kMaxNormal - 70, 70));  // top
    case 3:
      return finite(exponentNear(kFloat80Bias + (below(2) ? 1 : -1) * 140, 15));  // float range
    case 4:
      return finite(exponentNear(kFloat80Bias + (below(2) ? 1 : -1) * 1045, 35));  // double range
    case 5: {  // on the edges of the three formats' ranges, where rounding can cross them
      constexpr int kEdges[] = {1,
                                kMaxNormal,
                                kFloat80Bias - 126,
                                kFloat80Bias + 127,
                                kFloat80Bias - 1022,
                                kFloat80Bias + 1023};
      return finite(exponentNear(kEdges[below(6)], 1));
    }
    default:
      return finite(exponentNear(kFloat80Bias, 70));
  }
}

Float80 OperandDraw::partner(Float80 a) {
  const int ea = a.biasedExponent();
  switch (below(6)) {
    case 0:
      return extended();
    case 1:  // the same magnitude or its negation: sums cancel to zero
      return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ (below(2) ? 0x8000 : 0))};
    case 2:  // a near neighbour: sums cancel most bits
      return {a.significand ^ bits(static_cast<int>(1 + below(64))),
              static_cast<std::uint16_t>(a.signExponent ^ 0x8000)};
    case 3:  // a product near the bottom or top of the range
    case 4: {
      const int target = below(2) ? 1 : kMaxNormal;
      const int sum = below(2) ? target - ea + kFloat80Bias : ea - target + kFloat80Bias;
      return finite(exponentNear(sum, 66));
    }
    default:
      return finite(exponentNear(ea, 70));
  }
}

Float80 OperandDraw::nearInteger() {
  switch (below(5)) {
    case 0: {  // near the limits of 16-, 32- and 64-bit integers
      constexpr int kTopBits[] = {15, 31, 63};
      return finite(exponentNear(kFloat80Bias + kTopBits[below(3)], 2));
    }
    case 1: {  // a half: n + 0.5, or just above or below one
      const int e = static_cast<int>(below(64));
      const std::uint64_t whole = kIntegerBit | bits(63);
      std::uint64_t s = e >= 63 ? whole
                                : (whole & ~((std::uint64_t{1} << (63 - e)) - 1)) |
                                      (std::uint64_t{1} << (62 - e));
      if (e < 62 && below(2)) {  // by less than the half's bit: the whole part stays
        const std::uint64_t nudge =
            bits(static_cast<int>(1 + below(static_cast<std::uint64_t>(62 - e))));
        s = below(2) ? s + nudge : s - nudge;
      }
      return {s, static_cast<std::uint16_t>((kFloat80Bias + e) | (below(2) ? 0x8000 : 0))};
    }
    case 2:  // below 1, down to where a sum with an integer keeps every bit
      return finite(exponentNear(kFloat80Bias - 20, 24));
    default:
      return finite(exponentNear(kFloat80Bias + 32, 34));
  }
}

float OperandDraw::single() {
  if (below(4) == 0) return std::bit_cast<float>(static_cast<std::uint32_t>(rng_()));
  const std::uint32_t sign = below(2) ? 0x80000000u : 0;
  switch (below(5)) {
    case 0:  // subnormal or zero
      return std::bit_cast<float>(sign |
                                  static_cast<std::uint32_t>(bits(static_cast<int>(below(24)))));
    case 1:  // infinity or NaN
      return std::bit_cast<float>(sign | 0x7F800000u |
                                  static_cast<std::uint32_t>(bits(static_cast<int>(below(24)))));
    default:
      return std::bit_cast<float>(sign | static_cast<std::uint32_t>(below(0xFF) << 23 | bits(23)));
  }
}

double OperandDraw::dbl() {
  if (below(4) == 0) return std::bit_cast<double>(rng_());
  const std::uint64_t sign = below(2) ? std::uint64_t{1} << 63 : 0;
  switch (below(5)) {
    case 0:
      return std::bit_cast<double>(sign | bits(static_cast<int>(below(53))));
    case 1:
      return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52 |
                                   bits(static_cast<int>(below(53))));
    default:
      return std::bit_cast<double>(sign | below(0x7FF) << 52 | bits(52));
  }
}

namespace {

// v's leading bits in an IEEE layout, or nothing when its exponent is outside
// the format's normal range.
std::optional<std::uint64_t> truncatedTo(Float80 v, int fieldBits, int exponentBits) {
  const int bias = (1 << (exponentBits - 1)) - 1;
  const int e = v.biasedExponent() - kFloat80Bias + bias;
  if (!(v.significand & kIntegerBit) || e < 1 || e >= 2 * bias + 1) return std::nullopt;
  const std::uint64_t field = (v.significand << 1) >> (64 - fieldBits);
  return std::uint64_t{v.negative()} << (fieldBits + exponentBits) |
         static_cast<std::uint64_t>(e) << fieldBits | field;
}

}  // namespace

float OperandDraw::singleNear(Float80 v) {
  const auto bits = truncatedTo(v, 23, 8);
  return bits ? std::bit_cast<float>(static_cast<std::uint32_t>(*bits)) : single();
}

double OperandDraw::dblNear(Float80 v) {
  const auto bits = truncatedTo(v, 52, 11);
  return bits ? std::bit_cast<double>(*bits) : dbl();
}

std::int64_t OperandDraw::integer(int bits) {
  // Small and large magnitudes alike, the extremes included.
  const auto min = static_cast<std::int64_t>(~std::uint64_t{0} << (bits - 1));
  if (below(16) == 0) return below(2) ? min : -(min + 1);
  const int width = 1 + static_cast<int>(below(static_cast<std::uint64_t>(bits)));
  const std::uint64_t magnitude = this->bits(width);
  const auto v = static_cast<std::int64_t>(below(2) ? 0 - magnitude : magnitude);
  return v << (64 - bits) >> (64 - bits);  // wrapped to the type's width
}

}  // namespace vortsg
