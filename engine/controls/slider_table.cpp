#include "controls/slider_table.h"

#include <algorithm>

#include "controls/control_values.h"
#include "controls/filter_split.h"
#include "controls/load_values.h"
#include "text/int_text.h"

namespace vortsg {
namespace {

const SliderRow& filterSlider(int filter, SliderEdits edits) {
  for (const SliderRow* row : kSlidersInLoadOrder)
    if (row->filter == filter && row->edits == edits) return *row;
  return *kSlidersInLoadOrder.front();
}

// The positions near the plain split that make the loaded filter value as
// the file holds it, if there are any; the same for both sliders of a value,
// since the fine one leaves the record as it was.
std::optional<FilterPositions> positionsKeeping(int filter, double loaded) {
  // Beyond the sliders' largest sum no positions make the value (and the
  // split's own arithmetic may fail there, which Load reports in its place).
  if (!(loaded >= 0 && loaded <= 2)) return std::nullopt;
  const SliderRow& coarse = filterSlider(filter, SliderEdits::FilterCoarse);
  const SliderRow& fine = filterSlider(filter, SliderEdits::FilterFine);
  const auto near = [](std::int64_t position, int max) {
    return static_cast<int>(std::clamp<std::int64_t>(position, 0, max));
  };
  // As the plain split goes when both sliders move.
  const int finePlace = near(finePosition(fine.max, fineOffsetOf(loaded)), fine.max);
  const double fineOffset = fineFilterOffset(finePlace, fine.max);
  const FilterPositions split{
      near(coarsePosition(coarse.max, coarsePartOf(loaded, fineOffset)), coarse.max), finePlace};
  return positionsMaking(loaded, split, coarse.max, fine.max);
}

}  // namespace

void storeSliderPosition(const SliderRow& row, int position, const SliderValues& values) {
  TVORTStruct& r = values.record;
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
      setFilterValue(r, row.filter, coarseFilterValue(position, row.max));
      break;
    case SliderEdits::FilterFine:
      values.fineOffsets[row.filter] = fineFilterOffset(position, row.max);
      break;
    case SliderEdits::LoopEnvelopeFall:
      r.fVal4 = loopEnvelopeFall(position, row.max);
      break;
    case SliderEdits::Volume:
      r.fVal5 = volumeValue(position, row.max);
      break;
    case SliderEdits::EchoFeedback:
      r.fVal6 = echoFeedback(position, row.max);
      break;
    case SliderEdits::NoteHoldPos:
      values.envelope.NoteHoldPos = static_cast<std::uint16_t>(position);
      break;
    case SliderEdits::NoteReleasePos:
      values.envelope.NoteReleasePos = static_cast<std::uint16_t>(position);
      break;
  }
}

std::string sliderLabel(const SliderRow& row, const SliderValues& values,
                        std::string_view separator) {
  const TVORTStruct& r = values.record;
  switch (row.edits) {
    case SliderEdits::FilterCoarse:
    case SliderEdits::FilterFine:
      return filterLabel(filterValue(r, row.filter), values.fineOffsets[row.filter], separator);
    case SliderEdits::LoopEnvelopeFall:
      return valueLabel(r.fVal4, separator);
    case SliderEdits::Volume:
      return valueLabel(r.fVal5, separator);
    case SliderEdits::EchoFeedback:
      return valueLabel(r.fVal6, separator);
    case SliderEdits::NoteHoldPos:
      return hexLabel(values.envelope.NoteHoldPos);
    case SliderEdits::NoteReleasePos:
      return hexLabel(values.envelope.NoteReleasePos);
  }
  return {};
}

std::int64_t loadedSliderPosition(const SliderRow& row, const SliderValues& values) {
  TVORTStruct& r = values.record;
  double& fine = values.fineOffsets[row.filter];
  switch (row.edits) {
    case SliderEdits::FilterFine: {
      const double loaded = filterValue(r, row.filter);
      fine = fineOffsetOf(loaded);
      const std::int64_t position = finePosition(row.max, fine);
      if (const auto kept = positionsKeeping(row.filter, loaded)) {
        fine = fineFilterOffset(kept->fine, row.max);
        return kept->fine;
      }
      return position;
    }
    case SliderEdits::FilterCoarse: {
      const double loaded = filterValue(r, row.filter);
      if (const auto kept = positionsKeeping(row.filter, loaded)) {
        setFilterValue(r, row.filter, coarseFilterValue(kept->coarse, row.max));
        return kept->coarse;
      }
      setFilterValue(r, row.filter, coarsePartOf(loaded, fine));
      return coarsePosition(row.max, filterValue(r, row.filter));
    }
    case SliderEdits::LoopEnvelopeFall:
      return loopEnvelopePosition(row.max, r.fVal4);
    case SliderEdits::Volume:
      return volumePosition(row.max, r.fVal5);
    case SliderEdits::EchoFeedback:
      return echoPosition(row.max, r.fVal6);
    case SliderEdits::NoteHoldPos:
      return values.envelope.NoteHoldPos;
    case SliderEdits::NoteReleasePos:
      return values.envelope.NoteReleasePos;
  }
  return 0;
}

}  // namespace vortsg
