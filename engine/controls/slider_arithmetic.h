#pragma once
// The arithmetic behind a slider's value. A handler makes the value of a
// position in the NumericMode in force: the start-up mode's arithmetic, or,
// after the first MELKO render, the truncating mode's, which gives a slightly
// smaller value. Save writes the values as they stand, so a patch saved from
// the sliders holds values of either; Load, Randomize and Mutate look for the
// positions that made a value in both, so that the values put in place do
// not depend on the mode in force.
#include <array>

#include "numeric_mode.h"

namespace vortsg {

// Searched in this order: a value both make is taken as the start-up mode's.
inline constexpr std::array<NumericMode, 2> kSliderArithmetics = {NumericMode::StartUp,
                                                                  NumericMode::TruncatingSingle};

// What a loaded record holds: a VORT record the doubles Save wrote, a MELKO
// record the singles Save rounded them to (widened again by FillVORTStruct).
enum class RecordValues { Doubles, Singles };

// True when Save writes `loaded` for a value that stands at `made`: the same
// double, or for a MELKO record the single it rounds to.
bool savesAs(double made, double loaded, RecordValues values);

}  // namespace vortsg
