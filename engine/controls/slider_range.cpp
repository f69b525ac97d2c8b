/*
 * Each label comes from a fresh zeroed record, fine offsets and envelope, so the model's values
 * never enter it.
 */
#include "controls/slider_range.h"

#include <array>

namespace vortsg {

SliderRange sliderRange(const SliderRow& row, std::string_view separator) {
  const auto labelAt = [&](int position) {
    TVORTStruct record{};
    std::array<double, 4> fineOffsets{};
    EnvelopePositions envelope{};
    const SliderValues values{record, fineOffsets, envelope};
    storeSliderPosition(row, position, values);
    return sliderLabel(row, values, separator);
  };
  return {labelAt(0), labelAt(1), labelAt(row.max)};
}

}  // namespace vortsg
