#pragma once
// Where Load puts a filter value's two sliders. Split by Frac and Trunc, a
// value whose nearest double lies just below the sum the sliders made lands
// one step low on the fine slider, or a whole step low on the coarse one
// (0.99948 comes back as 0.98948), so a loaded patch would sound and save
// unlike its file. The positions near that split whose values add up, as
// Generate and Save add them, to the value the file holds are taken instead.
#include <optional>

namespace vortsg {

struct FilterPositions {
  int coarse = 0;
  int fine = 0;
  friend bool operator==(const FilterPositions&, const FilterPositions&) = default;
};

// The coarse and fine positions (of sliders with these maxima) whose values
// add up exactly to `loaded`, or, when `loaded` is a single-precision value
// (a MELKO patch), whose sum rounds to it as a MELKO save rounds. Looks near
// `split`, the positions the plain split gives, and prefers them; nothing
// when no positions near it make the value, which then keeps the plain split.
std::optional<FilterPositions> positionsMaking(double loaded, FilterPositions split, int coarseMax,
                                               int fineMax);

}  // namespace vortsg
