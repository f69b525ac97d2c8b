#pragma once
// Real: the extended-precision number every computation under the
// NumericMode runs on, with the x87 unit's results and sticky fault flags bit
// for bit. Two implementations offer the same operations: the x87 unit
// itself, and SoftX87 in software for every other processor. The build
// chooses one (VORTSG_SOFTWARE_FLOAT); nothing else in the engine depends on
// which, but for the filter's software step (sound/filter_loop.h).
//
// The operations, besides the arithmetic operators and comparisons of Real:
//   real(v)                 an int, float, double or Real as a Real, exactly
//   realFromBits, bitsOf    a Real from and to its 80-bit encoding
//   toIntUnchecked(x)       to int32 under the rounding control (fistp); out
//                           of range: INT32_MIN and the invalid flag
//   toInt64Unchecked(x)     the same to int64
//   roundToInteger(x)       frndint
//   roundToIntegerThrough(slot, x)  frndint, then its result through a slot
//   sumOfIntegers(a, b)     real(a) + real(b)
//   toIntOfSum(x, n)        toIntUnchecked(x + real(n))
//   Addend, addendOf(x)     x readied for many sums with whole numbers
//   toIntOfSum(a, x, n)     toIntOfSum(x, n), x readied as a
//   storeDouble, loadDouble a double that feeds back from sample to sample
//   FedBackDouble           the same kept by the caller: store(x), then load()
//   plusFromMemory, timesFromMemory   x plus or times a double or float
//   toIntOfProduct(n, m)    toIntUnchecked(timesFromMemory(real(n), m))
//   toIntThrough, realThrough         conversions through a slot of the caller's
//   toIntOfProductThrough(through, y, n)  toIntThrough(through.out, y * realThrough(through.in, n))
//   floatStatus(), clearFloatFlags()  the sticky flags
//   floatControlWord(), setFloatControlWord(w)  precision and rounding
//   truncToward0, fracPart  toward zero at full precision, whatever the mode
//   fetchIntoCache(p)       a cache hint for a table entry read soon
//   kRealsInSoftware        whether Real is in software (what costs least differs)
#if VORTSG_SOFTWARE_FLOAT
#include "real/soft_real.h"
#else
#include "real/x87_real.h"
#endif
