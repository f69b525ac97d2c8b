#include "text/powers_of_ten.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace vortsg {

Float80 nearestPowerOfTen(int k) {
  // 10^k exactly, in 32-bit digits from the least significant.
  std::vector<std::uint32_t> digits{1};
  for (int i = 0; i < k; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& d : digits) {
      const std::uint64_t v = std::uint64_t{d} * 10 + carry;
      d = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) digits.push_back(static_cast<std::uint32_t>(carry));
  }
  const auto bit = [&](int n) { return (digits[n / 32] >> (n % 32)) & 1u; };
  const int top = static_cast<int>(digits.size()) * 32 - 1 - std::countl_zero(digits.back());
  // The 64 bits from the top down, the first bit below them and whether any
  // lower one is set.
  std::uint64_t significand = 0;
  for (int n = top; n > top - 64; --n) significand = significand << 1 | (n >= 0 ? bit(n) : 0);
  const int below = top - 64;
  const bool half = below >= 0 && bit(below) != 0;
  bool sticky = false;
  for (int n = below - 1; n >= 0 && !sticky; --n) sticky = bit(n) != 0;
  int exponent = top;
  if (half && (sticky || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of the top
      significand = kIntegerBit;
      ++exponent;
    }
  }
  return {significand, static_cast<std::uint16_t>(exponent + kFloat80Bias)};
}

}  // namespace vortsg
