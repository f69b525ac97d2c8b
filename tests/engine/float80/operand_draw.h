#pragma once
// Random operands for comparing the software unit with the real one, drawn
// to reach every class of encoding and every exponent range, with the
// significand tails where rounding decides.
#include <cstdint>
#include <random>

#include "float80/float80.h"

namespace vortsg {

class OperandDraw {
 public:
  explicit OperandDraw(std::uint64_t seed) : rng_(seed) {}

  Float80 extended();
  // A second operand that meets `a` where results are hard: near its
  // exponent, its negation, or scaled so a product or quotient lands near the
  // ends of the range.
  Float80 partner(Float80 a);
  // A value near the integer range limits, at or near halfway points, or below 1:
  // for fistp, frndint and sums converted to integers.
  Float80 nearInteger();
  float single();
  double dbl();
  // The float or double that keeps v's exponent and leading significand bits
  // where the format's range allows, else any.
  float singleNear(Float80 v);
  double dblNear(Float80 v);
  std::int64_t integer(int bits);

  std::uint64_t bits(int count);
  std::uint64_t below(std::uint64_t n) {
    return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng_);
  }
  std::mt19937_64& engine() { return rng_; }

 private:
  std::uint64_t significand();
  std::uint16_t exponentNear(int centre, int spread);
  Float80 finite(std::uint16_t biasedExponent);

  std::mt19937_64 rng_;
};

}  // namespace vortsg
