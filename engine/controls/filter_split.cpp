#include "controls/filter_split.h"

#include <algorithm>
#include <array>

#include "controls/control_values.h"
#include "controls/fine_offsets.h"
#include "patch/records.h"

namespace vortsg {
namespace {

// The filter value Generate and Save see for these positions, and what a
// MELKO save writes of it.
struct Made {
  double sum;
  float single;
};

Made madeBy(FilterPositions p, int coarseMax, int fineMax) {
  TVORTStruct working{};
  working.fVal0 = coarseFilterValue(p.coarse, coarseMax);
  const std::array<double, 4> fine{fineFilterOffset(p.fine, fineMax), 0, 0, 0};
  const FineOffsetsAdded added(working, fine);
  TMELKOStruct melko{};
  FillMELKOStruct(working, EnvelopePositions{}, melko);
  return {working.fVal0, melko.fVal0};
}

}  // namespace

std::optional<FilterPositions> positionsMaking(double loaded, FilterPositions split, int coarseMax,
                                               int fineMax) {
  const bool single = static_cast<double>(static_cast<float>(loaded)) == loaded;
  const auto makes = [&](FilterPositions p) { return madeBy(p, coarseMax, fineMax).sum == loaded; };
  const auto roundsTo = [&](FilterPositions p) {
    return static_cast<double>(madeBy(p, coarseMax, fineMax).single) == loaded;
  };
  // The split is at most a step low on each slider; a fine part of a whole
  // coarse step comes back as the next coarse step and a fine 0. A fine
  // slider at its end makes what the next coarse step makes, so it comes
  // last.
  std::array<FilterPositions, 15> near{};
  std::size_t n = 0;
  const auto add = [&](int coarse, int fine) {
    const FilterPositions p{std::clamp(coarse, 0, coarseMax), std::clamp(fine, 0, fineMax)};
    if (std::find(near.begin(), near.begin() + n, p) == near.begin() + n) near[n++] = p;
  };
  for (const int dc : {0, 1, -1})
    for (const int f : {split.fine, split.fine + 1, split.fine - 1, 0})
      add(split.coarse + dc, std::min(f, fineMax - 1));
  for (const int dc : {0, 1, -1}) add(split.coarse + dc, fineMax);
  for (std::size_t i = 0; i < n; ++i)
    if (makes(near[i])) return near[i];
  if (single)
    for (std::size_t i = 0; i < n; ++i)
      if (roundsTo(near[i])) return near[i];
  return std::nullopt;
}

}  // namespace vortsg
