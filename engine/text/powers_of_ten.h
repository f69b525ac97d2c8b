#pragma once
#include "float80/float80.h"

namespace vortsg {

// 10^k (k >= 0) rounded to the nearest 64-bit significand, ties to even: what
// a correctly rounded reading of "1e<k>" into an 80-bit real gives.
Float80 nearestPowerOfTen(int k);

}  // namespace vortsg
