#pragma once
// What a slider's value label reads at the ends of its range and one step up
// from the bottom, worked out from the slider's row, for the control's tip.
#include <string>
#include <string_view>

#include "controls/slider_table.h"

namespace vortsg {

struct SliderRange {
  std::string lowest;
  std::string step;
  std::string highest;
};

// A filter slider's label shows coarse + fine; this is its own part alone.
SliderRange sliderRange(const SliderRow& row, std::string_view separator = ".");

}  // namespace vortsg
