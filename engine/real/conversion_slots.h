#pragma once
#include <cstdint>

namespace vortsg {

// Memory slots of a caller's own for the two conversions of one operation,
// an integer in and an integer out (see toIntThrough in real/x87_real.h).
// The software arithmetic converts in registers and leaves them unused.
struct ConversionSlots {
  std::int32_t in = 0;
  std::int32_t out = 0;
};

}  // namespace vortsg
