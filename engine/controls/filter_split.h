#pragma once
// Where Load puts a filter value's two sliders. Split by Frac and Trunc, a
// value whose nearest double lies just below the sum the sliders made lands
// one step low on the fine slider, or a whole step low on the coarse one
// (0.99948 comes back as 0.98948), so a loaded patch would sound and save
// unlike its file. The positions near that split whose values add up, as
// Save adds them, to the value the file holds are taken instead.
#include <optional>

#include "controls/slider_arithmetic.h"

namespace vortsg {

struct FilterPositions {
  int coarse = 0;
  int fine = 0;
  friend bool operator==(const FilterPositions&, const FilterPositions&) = default;
};

// The filter value Save writes for sliders (with these maxima) at the
// positions, their handlers having run in the arithmetic of `arithmetic`.
double filterValueMade(FilterPositions p, int coarseMax, int fineMax, NumericMode arithmetic);

struct MadeFilterValue {
  FilterPositions positions;
  NumericMode arithmetic = NumericMode::StartUp;  // that the handlers made the value in
};

// The coarse and fine positions whose values, made in one of the
// kSliderArithmetics, Save writes as `loaded`. Looks near `split`, the
// positions the plain split gives, and prefers them; nothing when no
// positions near it make the value, which then keeps the plain split.
std::optional<MadeFilterValue> positionsMaking(double loaded, FilterPositions split, int coarseMax,
                                               int fineMax, RecordValues values);

}  // namespace vortsg
