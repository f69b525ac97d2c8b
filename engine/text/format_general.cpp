#include "text/format_general.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "float80/float80.h"
#include "numeric_mode.h"
#include "text/powers_of_ten.h"

namespace vortsg {
namespace {

// Enough powers for every value a double, or a sum of two, can take.
constexpr int kMaxPower = 400;

// Nearest 64-bit-significand values of 10^k (exact up to 10^27).
const std::array<Real, kMaxPower + 1>& powersOfTen() {
  static const auto table = [] {
    std::array<Real, kMaxPower + 1> t{};
    for (int k = 0; k <= kMaxPower; ++k) t[k] = realFromBits(nearestPowerOfTen(k));
    return t;
  }();
  return table;
}

// The value's class and binary exponent, read from its encoding.
bool isNan(Real x) {
  const Float80 b = bitsOf(x);
  return b.biasedExponent() == kFloat80MaxExponent && (b.significand << 1) != 0;
}
bool isInfinite(Real x) {
  const Float80 b = bitsOf(x);
  return b.biasedExponent() == kFloat80MaxExponent && (b.significand << 1) == 0;
}
// The exponent of the leading set bit of a finite nonzero value.
int binaryExponentOf(Real x) {
  const Float80 b = bitsOf(x);
  if (b.biasedExponent() == 0) return 1 - kFloat80Bias - std::countl_zero(b.significand);
  return b.biasedExponent() - kFloat80Bias;
}

constexpr std::int64_t kTenTo18 = 1000000000000000000LL;

// Scales the magnitude to an 18-digit integer under the current mode.
// Returns the digits (zero-padded to 18) and the decimal exponent estimate.
Real scaleByPowerOfTen(Real magnitude, int scale) {
  const auto& pow10 = powersOfTen();
  return scale >= 0 ? magnitude * pow10[scale] : magnitude / pow10[-scale];
}

// Scales the magnitude to an 18-digit integer under the current mode.
// Returns the digits (zero-padded to 18) and the decimal exponent estimate.
std::string eighteenDigits(Real magnitude, int& exponent) {
  const int binaryExponent = binaryExponentOf(magnitude);
  exponent = ((binaryExponent * 19728) >> 16) + 1;
  Real scaled = scaleByPowerOfTen(magnitude, 18 - exponent);
  // The estimate of the exponent is off by two for a few binary exponents
  // (around 1e+-205 and 1e+-264); correct it before the digits are read.
  if (scaled >= Real(1e19)) {
    ++exponent;
    scaled = scaleByPowerOfTen(magnitude, 18 - exponent);
  } else if (scaled < Real(1e16)) {
    --exponent;
    scaled = scaleByPowerOfTen(magnitude, 18 - exponent);
  }
  std::int64_t integer = toInt64Unchecked(scaled);
  if (integer >= kTenTo18) {
    integer /= 10;
    ++exponent;
  }
  std::string digits = std::to_string(integer);
  digits.insert(0, 18 - digits.size(), '0');
  return digits;
}

}  // namespace

std::string FormatGeneral(Real value, int precision, std::string_view separator) {
  if (isNan(value)) return "NAN";
  if (isInfinite(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  const bool negative = bitsOf(value).negative();
  const Real magnitude = negative ? -value : value;
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;

  int exponent = 0;
  std::string digits = eighteenDigits(magnitude, exponent);

  // Round half up at digit precision + 1.
  const bool roundUp = digits[precision] >= '5';
  digits.resize(precision);
  if (roundUp) {
    int i = precision - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (!digits.empty() && digits.front() == '0') {
    digits.erase(digits.begin());
    --exponent;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return "0";

  std::string out = negative ? "-" : "";
  const int n = static_cast<int>(digits.size());
  if (exponent >= -3 && exponent <= precision) {
    if (exponent > 0) {
      if (n <= exponent) {
        out += digits + std::string(exponent - n, '0');
      } else {
        out += digits.substr(0, exponent);
        out += separator;
        out += digits.substr(exponent);
      }
    } else {
      out += '0';
      out += separator;
      out += std::string(-exponent, '0') + digits;
    }
  } else {
    out += digits[0];
    if (n > 1) {
      out += separator;
      out += digits.substr(1);
    }
    out += "E" + std::to_string(exponent - 1);
  }
  return out;
}

}  // namespace vortsg
