// Any double bit pattern, any precision, either numeric mode: the text is
// well formed and, in the start-up mode, reads back within the precision.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numeric_mode.h"
#include "text/format_general.h"

using namespace vortsg;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  double v;
  std::memcpy(&v, data, 8);
  const int precision = 1 + data[8] % 18;
  const bool truncating = data[8] & 0x80;
  setNumericMode(truncating ? NumericMode::TruncatingSingle : NumericMode::StartUp);
  const std::string text = FormatGeneral(v, precision);
  setNumericMode(NumericMode::StartUp);

  check(!text.empty());
  if (std::isnan(v)) return check(text == "NAN"), 0;
  if (std::isinf(v)) return check(text == (v < 0 ? "-INF" : "INF")), 0;
  check(text.find_first_not_of("0123456789.E-") == std::string::npos);
  // Read back wider than a double: rounding can carry past the largest double.
  const long double back = std::strtold(text.c_str(), nullptr);
  check(std::signbit(back) == std::signbit(v) || v == 0);
  if (v != 0 && std::fpclassify(v) == FP_NORMAL) {
    // The truncating mode keeps 24 bits of the scaled value, about 7 digits.
    const long double tolerance =
        std::max(std::pow(10.0L, 1 - precision), truncating ? 2.4e-7L : 4.5e-16L);
    check(std::fabs(back - v) <= std::fabs(static_cast<long double>(v)) * tolerance);
  }
  return 0;
}
