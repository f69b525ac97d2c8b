#pragma once
// How a loaded record is brought back onto the window's sliders: the split
// of each filter value into its coarse and fine parts and the slider
// positions of the other values. All arithmetic follows the NumericMode;
// Trunc and Frac work toward zero with full precision.
#include <cstdint>

#include "patch/records.h"
#include "real.h"

namespace vortsg {

// The fine part of a loaded filter value: Frac(value * 100) / 100.
double fineOffsetOf(double value);
// Fine slider position: Trunc(max * fine * 100), multiplied in that order.
std::int64_t finePosition(int max, double fine);
// The coarse part: value - fine.
double coarsePartOf(double value, double fine);
// Coarse slider position: Trunc(max * value).
std::int64_t coarsePosition(int max, double value);
// ScrollBar5: ToInt(max / 3 * fVal4); ScrollBar6: ToInt(max * fVal5 / 3);
// ScrollBar7: ToInt(max * fVal6).
std::int32_t loopEnvelopePosition(int max, double fVal4);
std::int32_t volumePosition(int max, double fVal5);
std::int32_t echoPosition(int max, double fVal6);

// Trunc to a 64-bit integer; NaN or a value beyond 64 bits is a FloatError
// ("Invalid floating point operation").
std::int64_t truncToInt64(Real value);

// Runs every conversion the window's refresh will make for this record (the
// same slider rows, in the same order, in the start-up mode as Load makes
// them) and throws the FloatError the first failing one raises, so that a
// load can refuse a record before it changes anything.
void checkRecordFitsTheWindow(const TVORTStruct& record);

}  // namespace vortsg
