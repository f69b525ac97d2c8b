#include "controls/filter_split.h"

#include <algorithm>
#include <array>

#include "controls/control_values.h"
#include "controls/fine_offsets.h"
#include "patch/records.h"

namespace vortsg {

double filterValueMade(FilterPositions p, int coarseMax, int fineMax, NumericMode arithmetic) {
  TVORTStruct working{};
  std::array<double, 4> fine{};
  {
    const ScopedNumericMode handlers(arithmetic);
    working.fVal0 = coarseFilterValue(p.coarse, coarseMax);
    fine[0] = fineFilterOffset(p.fine, fineMax);
  }
  return savedPatch(PatchKind::Vort, working, fine, EnvelopePositions{}, TMELKOStruct{}).vort.fVal0;
}

std::optional<MadeFilterValue> positionsMaking(double loaded, FilterPositions split, int coarseMax,
                                               int fineMax, RecordValues values) {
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
  for (const NumericMode arithmetic : kSliderArithmetics)
    for (std::size_t i = 0; i < n; ++i)
      if (savesAs(filterValueMade(near[i], coarseMax, fineMax, arithmetic), loaded, values))
        return MadeFilterValue{near[i], arithmetic};
  return std::nullopt;
}

}  // namespace vortsg
